/*
 * Checks a typed binary stream that writes each value as a one-byte type tag followed by its
 * payload, and reads a value back only when its tag matches. An in-memory subclass overrides Read,
 * Write and Seek. This lets tests inspect the exact bytes, cap how much a write takes and see the
 * largest read asked for. File and handle streams are run against real files and /dev/full. The
 * tests cover the byte layout, mode checks, wrong tags, truncation at every byte, bad string
 * counts, short writes, open and share failures, SetSize, and seeking on a read-only handle
 * stream.
 */
#include "engine/typestream/TypeStreamUn.h"
#include "platform/files/FileHandle.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A type stream over bytes in memory. It remembers the largest read asked of
// it and takes no more than Capacity bytes, like a disk that fills up.
class TMemoryTypeStream : public TTypeStream {
public:
    explicit TMemoryTypeStream(uint8_t mode, QByteArray data = {})
        : TTypeStream(mode), Data(std::move(data)) {}

    QByteArray Data;
    // Writes stop once the position reaches this many bytes, so a test can lower it and make every
    // write come up short.
    int64_t Capacity = INT64_MAX;
    // Holds the biggest single Count passed to Read, so a test can see whether a large read was
    // ever asked for.
    int LargestRead = 0;

    int Read(void* Buffer, int Count) override {
        LargestRead = std::max(LargestRead, Count);
        // Copies what is left after the position, at most Count bytes; at or past the end n is 0
        // and the caller gets a short read.
        const int n = int(std::clamp<int64_t>(Data.size() - FPos, 0, Count));
        std::memcpy(Buffer, Data.constData() + FPos, size_t(n));
        FPos += n;
        return n;
    }
    int Write(const void* Buffer, int Count) override {
        // A write reaching past Capacity is cut short and returns fewer bytes than asked, which
        // the stream under test must turn into a write error; Data grows to the end of what was
        // taken.
        const int n = int(std::clamp<int64_t>(Capacity - FPos, 0, Count));
        if (FPos + n > Data.size())
            Data.resize(FPos + n);
        std::memcpy(Data.data() + FPos, Buffer, size_t(n));
        FPos += n;
        return n;
    }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
        // A target before the start is refused with -1 and the position is kept; a target past the
        // end is accepted, and a Read there then returns 0.
        const int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPos : Data.size();
        if (base + Offset < 0)
            return -1;
        return FPos = base + Offset;
    }

private:
    int64_t FPos = 0;
};

// One value of each kind, with how it is written and how it is checked.
struct Value {
    std::function<void(TTypeStream&)> write;
    std::function<void(TTypeStream&)> readAndCheck;
};

// Six values in a fixed order, each paired with a reader that expects exactly what its writer
// stored, so one list drives writing, truncated reading and short writes alike.
std::vector<Value> MixedValues() {
    const TDateTime moment = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0);
    return {
        {[](TTypeStream& s) { s.WriteString("HELLO"); },
         [](TTypeStream& s) { EXPECT_EQ(QString("HELLO"), s.ReadString()); }},
        {[](TTypeStream& s) { s.WriteInteger(-5); },
         [](TTypeStream& s) { EXPECT_EQ(-5, s.ReadInteger()); }},
        {[](TTypeStream& s) { s.WriteFloat(2.5); },
         [](TTypeStream& s) { EXPECT_EQ(2.5, s.ReadFloat()); }},
        {[=](TTypeStream& s) { s.WriteDateTime(moment); },
         [=](TTypeStream& s) { EXPECT_EQ(moment, s.ReadDateTime()); }},
        {[](TTypeStream& s) { s.WriteBoolean(true); },
         [](TTypeStream& s) { EXPECT_EQ(1, s.ReadBoolean()); }},
        {[](TTypeStream& s) { s.WriteString(""); },
         [](TTypeStream& s) { EXPECT_EQ(QString(""), s.ReadString()); }},
    };
}

} // namespace

// Traced layout: "AB" is tag 53, then count 3 (two characters plus the closing zero) as four
// little-endian bytes, then 41 42 and 00. The empty string still stores count 1 and a zero. 11 is
// tag 49 and four bytes, and true is tag 42 and one byte, 21 bytes in all.
TEST(TypeStream, WorkedExampleByteForByte) {
    FakeServices fake;
    const QString path = fake.Folder() + "/example.gtg";
    {
        TFileTypeStream stream(path, tsmWrite); // creates the missing file
        stream.WriteString("AB");
        stream.WriteString("");
        stream.WriteInteger(11);
        stream.WriteBoolean(true);
    }
    // The writer's scope has ended, so the file is closed before its bytes are read back.
    EXPECT_EQ(Hex("5303000000414200"
                  "530100000000"
                  "490b000000"
                  "4201"),
              ReadBytes(path));

    TFileTypeStream stream(path, tsmRead);
    EXPECT_EQ(QString("AB"), stream.ReadString());
    EXPECT_EQ(QString(""), stream.ReadString());
    EXPECT_EQ(11, stream.ReadInteger());
    // Two bytes, the boolean's tag and value, are still unread here.
    EXPECT_FALSE(stream.EndOfStream());
    EXPECT_EQ(1, stream.ReadBoolean());
    EXPECT_TRUE(stream.EndOfStream());
}

TEST(TypeStream, NumbersAreLittleEndianAndRoundTrip) {
    // Floats and dates are eight-byte doubles, integers four bytes and booleans one byte, all low
    // byte first; 1.0 ends in f0 3f, and INT_MIN is 00 00 00 80.
    TMemoryTypeStream stream(tsmReadWrite);
    stream.WriteFloat(1.0);
    stream.WriteDateTime(-1.5);
    stream.WriteInteger(INT_MIN);
    // A boolean keeps the whole byte it is given, so 255 reads back as 255, not 1.
    stream.WriteBoolean(255);
    // Five characters store count 6 and one byte each, the two non-ASCII letters as the single
    // bytes fc and df.
    stream.WriteString(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                         "e"));
    EXPECT_EQ(Hex("46000000000000f03f"
                  "44000000000000f8bf"
                  "4900000080"
                  "42ff"
                  "53060000004772fcdf6500"),
              stream.Data);

    // One read-write stream both writes and reads; rewinding to 0 makes the first read start at
    // the first tag.
    stream.SetPosition(0);
    EXPECT_EQ(1.0, stream.ReadFloat());
    EXPECT_EQ(-1.5, stream.ReadDateTime());
    EXPECT_EQ(INT_MIN, stream.ReadInteger());
    EXPECT_EQ(255, stream.ReadBoolean());
    EXPECT_EQ(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                "e"),
              stream.ReadString());
    EXPECT_TRUE(stream.EndOfStream());
}

// The count says how many bytes follow the tag and all of them are consumed, while the last one is
// dropped; counts of 0 and 1 therefore both give an empty string.
TEST(TypeStream, StoredStringsAsRead) {
    struct Case {
        const char* hex;
        QString text;
    } cases[] = {
        {"530100000000", ""},
        {"53010000007a", ""},       // count 1: empty whatever the byte holds
        {"5300000000", ""},         // count 0
        {"5303000000414258", "AB"}, // the last byte is dropped unchecked
        {"530400000047fc7200", QString::fromUtf8("G\xC3\xBCr")}, // older Windows bytes
    };
    for (const Case& c : cases) {
        TMemoryTypeStream stream(tsmRead, Hex(c.hex));
        EXPECT_EQ(c.text, stream.ReadString()) << c.hex;
        EXPECT_TRUE(stream.EndOfStream()) << c.hex;
    }
}

TEST(TypeStream, ModeDecidesWhatMayBeReadAndWritten) {
    const std::vector<std::function<void(TTypeStream&)>> writers = {
        [](TTypeStream& s) { s.WriteString("A"); },
        [](TTypeStream& s) { s.WriteInteger(1); },
        [](TTypeStream& s) { s.WriteFloat(0); },
        [](TTypeStream& s) { s.WriteDateTime(0); },
        [](TTypeStream& s) { s.WriteBoolean(1); },
        [](TTypeStream& s) { s.WriteDataType(tdtInteger); },
    };
    // Each reader with the bytes of a value it accepts.
    const std::vector<std::pair<const char*, std::function<void(TTypeStream&)>>> readers = {
        {"53020000004100", [](TTypeStream& s) { s.ReadString(); }},
        {"4901000000", [](TTypeStream& s) { s.ReadInteger(); }},
        {"460000000000000000", [](TTypeStream& s) { s.ReadFloat(); }},
        {"440000000000000000", [](TTypeStream& s) { s.ReadDateTime(); }},
        {"4201", [](TTypeStream& s) { s.ReadBoolean(); }},
        {"42", [](TTypeStream& s) { s.ReadDataType(); }},
        {"53", [](TTypeStream& s) { s.CheckDataType(tdtString); }},
    };
    // Mode 1 allows reading, 2 writing and 3 both; 0 and 4 allow neither.
    for (uint8_t mode = 0; mode <= 4; ++mode) {
        const bool canRead = mode == 1 || mode == 3;
        const bool canWrite = mode == 2 || mode == 3;
        TMemoryTypeStream writing(mode);
        EXPECT_EQ(canRead, writing.CanRead()) << int(mode);
        EXPECT_EQ(canWrite, writing.CanWrite()) << int(mode);
        for (const auto& write : writers) {
            const int64_t before = writing.Position();
            const std::string message = MessageOf([&] { write(writing); });
            EXPECT_EQ(canWrite ? "" : "Type Stream is not in write mode", message) << int(mode);
            // A refused write raises before any byte goes out, so the position does not move.
            if (!canWrite) {
                EXPECT_EQ(before, writing.Position());
            }
        }
        // The six writes leave bytes in Data only where writing is allowed.
        EXPECT_EQ(canWrite, !writing.Data.isEmpty());

        for (const auto& reader : readers) {
            const auto& hex = reader.first;
            // Each reader gets a fresh stream holding one value it accepts, so success must
            // consume exactly those bytes and a refusal none.
            TMemoryTypeStream reading(mode, Hex(hex));
            const std::string message = MessageOf([&] { reader.second(reading); });
            EXPECT_EQ(canRead ? "" : "Type Stream is not in read mode", message)
                << hex << int(mode);
            EXPECT_EQ(canRead ? Hex(hex).size() : 0, reading.Position()) << hex << int(mode);
        }
    }
}

// The message carries the code of the tag actually read, not the one wanted: an integer's tag read
// as a string reports 2.
TEST(TypeStream, WrongTagShowsTheCodeRead) {
    struct Case {
        const char* hex;
        std::function<void(TTypeStream&)> read;
        std::string message;
        int positionAfter;
    } cases[] = {
        {"490b000000", [](TTypeStream& s) { s.ReadString(); }, "Invalid datatype expected (2)", 1},
        {"530100000000", [](TTypeStream& s) { s.ReadInteger(); }, "Invalid datatype expected (1)",
         1},
        {"4201", [](TTypeStream& s) { s.ReadFloat(); }, "Invalid datatype expected (5)", 1},
        {"460000000000000000", [](TTypeStream& s) { s.ReadDateTime(); },
         "Invalid datatype expected (3)", 1},
        {"730100000000", [](TTypeStream& s) { s.ReadString(); }, "Invalid datatype expected (0)",
         1}, // lower-case tag
        {"0001", [](TTypeStream& s) { s.ReadBoolean(); }, "Invalid datatype expected (0)", 1},
        {"", [](TTypeStream& s) { s.ReadInteger(); }, "Invalid datatype expected (0)", 0},
    };
    for (const Case& c : cases) {
        TMemoryTypeStream stream(tsmRead, Hex(c.hex));
        EXPECT_EQ(c.message, MessageOf([&] { c.read(stream); })) << c.hex;
        // A wrong tag byte is still consumed, leaving the position at 1; an empty stream reads as
        // code 0 and stays at 0.
        EXPECT_EQ(c.positionAfter, stream.GetPosition()) << c.hex;
    }
    // S, I, F, D and B give codes 1 to 5; lower-case s gives 0, and so does the seventh read, past
    // the end.
    TMemoryTypeStream stream(tsmRead, Hex("534946444273"));
    for (int code : {1, 2, 3, 4, 5, 0, 0})
        EXPECT_EQ(code, stream.ReadDataType());
}

TEST(TypeStream, TruncatedAtEveryByteFailsAtTheCut) {
    FakeServices fake;
    const QString path = fake.Folder() + "/mixed.gtg";
    const std::vector<Value> values = MixedValues();
    // Ends records where each value stopped; for the mixed values these are 11, 16, 25, 34, 36 and
    // 42.
    std::vector<int64_t> ends;
    {
        TFileTypeStream stream(path, tsmWrite);
        for (const Value& v : values) {
            v.write(stream);
            ends.push_back(stream.Position());
        }
    }
    const QByteArray whole = ReadBytes(path);
    ASSERT_EQ(ends.back(), whole.size());

    // Every prefix shorter than the whole file is read back, and reading must stop at the value
    // the cut falls in.
    for (int cut = 0; cut < whole.size(); ++cut) {
        WriteBytes(path, whole.left(cut));
        TFileTypeStream stream(path, tsmRead);
        size_t index = 0;
        int64_t start = 0;
        try {
            for (; index < values.size(); ++index) {
                start = stream.Position();
                values[index].readAndCheck(stream);
            }
            ADD_FAILURE() << "cut at " << cut << " read every value";
        } catch (const ETypeStream& e) {
            // Cut just before a tag: the end of the stream reads as code 0.
            EXPECT_EQ(start, cut);
            EXPECT_EQ(QString("Invalid datatype expected (0)"), e.Message());
        } catch (const EReadError& e) {
            // A cut after a value's tag leaves its payload short, which raises a read error rather
            // than a tag error.
            EXPECT_LT(start, cut) << "cut at " << cut;
            EXPECT_EQ(QString("Stream read error"), e.Message());
        }
        // upper_bound counts the ends not past the cut. A cut at 11 gives 1, with reading failing
        // on the integer's missing tag. A cut at 13 also gives 1, failing inside the integer.
        const size_t complete = std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin();
        EXPECT_EQ(complete, index) << "cut at " << cut;
    }
}

TEST(TypeStream, StringCountOutsideTheDataFailsBeforeAllocating) {
    // Each count is negative or claims more than the three bytes that follow, so reading must
    // fail; LargestRead at most 4 shows no buffer the size of counts such as INT_MAX or 1 << 30
    // was asked for.
    const int32_t counts[] = {-1, INT_MIN, INT_MAX, 4, 1 << 30};
    for (int32_t count : counts) {
        QByteArray data = Hex("53");
        data.append(reinterpret_cast<const char*>(&count), 4); // this host is little-endian
        data.append("AB\0", 3);
        TMemoryTypeStream stream(tsmRead, data);
        EXPECT_THROW(stream.ReadString(), EReadError) << count;
        EXPECT_LE(stream.LargestRead, 4) << count; // no read of the count's size was asked
    }
    // A count matching the three bytes present still reads normally.
    TMemoryTypeStream exact(tsmRead, Hex("5303000000414200"));
    EXPECT_EQ(QString("AB"), exact.ReadString());
}

TEST(TypeStream, WritesNotTakenInFullRaise) {
    for (const Value& v : MixedValues()) {
        TMemoryTypeStream unlimited(tsmWrite);
        v.write(unlimited);
        // Every capacity shorter than the value's full encoding must raise, from 0, where even the
        // tag is refused, up to one byte short.
        for (int64_t capacity = 0; capacity < unlimited.Data.size(); ++capacity) {
            TMemoryTypeStream stream(tsmWrite);
            stream.Capacity = capacity;
            try {
                v.write(stream);
                ADD_FAILURE() << "a write cut at " << capacity << " raised nothing";
            } catch (const EWriteError& e) {
                EXPECT_EQ(QString("Stream write error"), e.Message()) << capacity;
            }
        }
    }
}

TEST(TypeStream, FullDiskRaisesWriteError) {
    // On Linux every write to /dev/full fails for lack of space, so each kind of value must raise
    // a write error.
    const int handle = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (handle < 0)
        GTEST_SKIP() << "no /dev/full";
    THandleTypeStream stream(handle, tsmWrite);
    for (const Value& v : MixedValues())
        EXPECT_THROW(v.write(stream), EWriteError);
    close(handle);
}

TEST(TypeStream, FileOpenFailures) {
    FakeServices fake;
    const QString missing = fake.Folder() + "/missing.gtg";
    const QString noFolder = fake.Folder() + "/no/such/folder/x.gtg";
    struct Case {
        QString fileName;
        uint8_t mode;
        QString message;
    } cases[] = {
        {missing, 0, "Invalid file stream access type"},
        {missing, 4, "Invalid file stream access type"},
        {missing, tsmRead, "File \"" + missing + "\" does not exist"},
        {noFolder, tsmWrite, "Cannot create file " + noFolder},
        {noFolder, tsmReadWrite, "Cannot create file " + noFolder},
        {fake.Folder(), tsmWrite, "Cannot create file " + fake.Folder()},
        {fake.Folder(), tsmRead, "File \"" + fake.Folder() + "\" does not exist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message.toStdString(), MessageOf([&] { TFileTypeStream(c.fileName, c.mode); }));
        // No failed open leaves a file behind.
        EXPECT_FALSE(FileExists(c.fileName));
    }
    EXPECT_THROW(TFileTypeStream(missing, 0), ETypeStream);
    EXPECT_THROW(TFileTypeStream(noFolder, tsmWrite), EFCreateError);
}

TEST(TypeStream, MissingFileIsCreatedForWriting) {
    FakeServices fake;
    // Write and read-write both create a missing file empty, keeping its name and an open handle.
    for (uint8_t mode : {tsmWrite, tsmReadWrite}) {
        const QString path = fake.Folder() + QString("/new%1.gtg").arg(mode);
        TFileTypeStream stream(path, mode);
        EXPECT_TRUE(FileExists(path));
        EXPECT_EQ(0, stream.Size());
        EXPECT_EQ(path, stream.FileName());
        EXPECT_GE(stream.Handle(), 0);
    }
}

TEST(TypeStream, OpenFileDeniesOtherWriters) {
    FakeServices fake;
    const QString path = fake.Folder() + "/game.gtg";
    {
        TFileTypeStream writer(path, tsmWrite);
        // While a writer holds the file, any other open fails; once only a reader holds it, more
        // readers may open but a read-write open is refused.
        EXPECT_EQ(("Cannot open file " + path).toStdString(),
                  MessageOf([&] { TFileTypeStream(path, tsmRead); }));
        EXPECT_THROW(TFileTypeStream(path, tsmWrite), EFOpenError);
    }
    TFileTypeStream reader(path, tsmRead);
    EXPECT_NO_THROW(TFileTypeStream(path, tsmRead));
    EXPECT_THROW(TFileTypeStream(path, tsmReadWrite), EFOpenError);
}

TEST(TypeStream, WritingFewerBytesKeepsTheOldTail) {
    FakeServices fake;
    const QString path = fake.Folder() + "/game.gtg";
    {
        TFileTypeStream stream(path, tsmWrite);
        stream.WriteInteger(1);
        stream.WriteInteger(2);
        stream.WriteInteger(3);
    }
    {
        // Opening for write does not truncate: three integers made 15 bytes, and rewriting just
        // the first leaves 7, 2, 3.
        TFileTypeStream stream(path, tsmWrite);
        stream.WriteInteger(7);
    }
    TFileTypeStream stream(path, tsmReadWrite);
    EXPECT_EQ(15, stream.Size());
    EXPECT_EQ(7, stream.ReadInteger());
    EXPECT_EQ(2, stream.ReadInteger());
    stream.SetSize(stream.GetPosition()); // an explicit SetSize drops the tail
    // Cutting at position 10, after two five-byte integers, drops the third.
    EXPECT_EQ(10, stream.Size());
    EXPECT_TRUE(stream.EndOfStream());
    EXPECT_EQ(Hex("49070000004902000000"), ReadBytes(path));
}

TEST(TypeStream, SetSizeFailureRaisesTheSystemError) {
    FakeServices fake;
    const QString path = fake.Folder() + "/game.gtg";
    WriteBytes(path, "abc");
    TFileTypeStream reader(path, tsmRead);
    // A file opened read-only cannot be resized: SetSize raises the system error and the size
    // stays 3.
    EXPECT_THROW(reader.SetSize(1), EOSError);
    EXPECT_EQ(3, reader.Size());
    TMemoryTypeStream memory(tsmReadWrite, "abc");
    memory.SetSize(1); // a plain type stream has no size to set
    EXPECT_EQ(3, memory.Size());
}

// A read-only stream takes the file into memory; it must still seek as the
// file would and leave the handle's own offset alone.
TEST(TypeStream, ReadingStreamSeeksAsTheFileDoes) {
    FakeServices fake;
    const QString path = fake.Folder() + "/game.gtg";
    {
        TFileTypeStream writer(path, tsmWrite);
        writer.WriteInteger(7);
        writer.WriteString("OWL");
    }
    // The file holds an integer (5 bytes) and "OWL" (tag, count 4, three letters and a zero: 9
    // bytes), 14 in all; the handle is set at 5, on the string's tag.
    const int handle = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    lseek(handle, 5, SEEK_SET);
    {
        THandleTypeStream stream(handle, tsmRead);
        EXPECT_EQ(5, stream.Position()) << "it starts where the handle stands";
        EXPECT_EQ(QString("OWL"), stream.ReadString());
        EXPECT_TRUE(stream.EndOfStream());
        // Seek reports the new position, or -1 when it refuses.
        EXPECT_EQ(-1, stream.Seek(-1, soBeginning));
        EXPECT_EQ(14, stream.Position()) << "a refused seek moves nothing";
        EXPECT_EQ(14, stream.Size());
        stream.SetPosition(0);
        EXPECT_EQ(7, stream.ReadInteger());
        // Seeking beyond the 14 bytes is accepted, as a file seek would be.
        EXPECT_EQ(20, stream.Seek(6, soEnd));
        EXPECT_EQ(0, stream.ReadDataType()) << "nothing to read past the end";
    }
    // With the stream gone, the handle's offset is still 5, untouched by the stream's reads and
    // seeks.
    EXPECT_EQ(5, lseek(handle, 0, SEEK_CUR));
    close(handle);
}
