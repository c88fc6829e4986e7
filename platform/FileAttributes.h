#pragma once

#include <QString>

// Gives the new file behind Handle what the file that FileName names (links
// followed) carries besides its bytes: its owner and group, its permission
// bits, its ACL and its other extended attributes. Whatever the system
// refuses (another owner for any user but root, a group the user is not in,
// an attribute of a name space the user may not set) the new file keeps of
// its own. True when it then differs from the old one in none of these, or
// no file is at the name.
bool TakeFileAttributes(int Handle, const QString& FileName);
