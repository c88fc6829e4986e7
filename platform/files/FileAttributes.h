#pragma once

#include <QString>

// Gives the new file behind Handle what the file that FileName names (links
// followed) carries besides its bytes: its owner and group, its permission
// bits, its ACL and its other extended attributes. True when it then
// differs from the old one in none of these, or no file is at the name.
// Where the owner or the group cannot be given back (another owner for any
// user but root, a group the user is not in) nothing else is given, so
// that the new file stays as it was made; otherwise whatever the system
// refuses (an attribute of a name space the user may not set) the new file
// keeps of its own.
bool TakeFileAttributes(int Handle, const QString& FileName);

// Gives the new file behind Handle, a copy of the file at FileName made by
// this user, access for exactly the users and groups that file is open to.
// Where TakeFileAttributes cannot make the two the same, the copy stays
// this user's and carries the old file's owner and group as ACL entries,
// and its own group gets only what it had on the old file; its owner can
// always read it. Without ACLs the copy is open to this user alone. False
// (errno tells why) when not even that could be done.
bool GiveAccessOf(int Handle, const QString& FileName);
