// The settings file as a user sees it: a real settings.ini on disk, read and
// written through the two accessors of settings/IniFile.h, compared byte for
// byte.
#include "settings/IniFile.h"
#include "tests/support/recording.h"

#include <QtTest>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

namespace {

// The section the accessors are called with; the rows below use the bracketed header S instead,
// since they build file bytes rather than arguments.
const std::string kSection = "Software\\Quorvane";
// The same header as file bytes, concatenated into nearly every row's contents so that a row reads
// like the file it stands for.
const QByteArray S = "[Software\\Quorvane]";
// The UTF-8 byte-order mark: rows put it in front to show that a read skips it and a write keeps
// it.
const QByteArray kBom = "\xEF\xBB\xBF";

// Both conversions pass an explicit length, so embedded NUL bytes and bytes that are not UTF-8
// come through whole; the NUL-in-value row and the unreadable-file rows depend on that.
std::string str(const QByteArray& b) {
    return std::string(b.constData(), size_t(b.size()));
}
QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// lstat does not follow a link, so anything at the path counts, even a dangling link; the
// missing-file rows use this to prove that nothing was created.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// UTF-16 with its byte-order mark, through Qt's own strings.
QByteArray utf16(const QByteArray& utf8, bool bigEndian) {
    // The mark comes first, in the chosen order: FF FE for little-endian, FE FF for big-endian.
    QByteArray out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // A QString iterates over 16-bit code units, so a character beyond 16 bits such as 😀 yields
    // two units, a surrogate pair, and each unit becomes two bytes.
    for (const QChar c : QString::fromUtf8(utf8)) {
        // For 'A', the unit is 0x0041: high is 0x00 and low is 0x41, so little-endian writes 41 00
        // and big-endian writes 00 41.
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}
// Shorthand for the rows: le(x) and be(x) are the whole file text x in UTF-16, mark included.
QByteArray le(const QByteArray& utf8) {
    return utf16(utf8, false);
}
QByteArray be(const QByteArray& utf8) {
    return utf16(utf8, true);
}

} // namespace

// A data-driven test: accessors_data lists the rows, accessors runs each one against a fresh
// temporary config, and longValueKeepsWholeCharacters checks how a read cuts a long value.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function and before every data row, so each row gets
    // fresh doubles and its own empty record of shown message boxes.
    void init() { doubles_ = testing::installDoubles(); }

    void accessors_data();
    void accessors();

    void longValueKeepsWholeCharacters();

private:
    // Held so that accessors can check at its end that no message box was shown.
    testing::Doubles doubles_;
};

// One row: the file before (a null array: no file), one operation, then what
// a read of readKey gives and the file's bytes after (null: still no file).
// untouched: the operation must not rewrite the file at all.
void TestIniFile::accessors_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("op"); // read, write, remove
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("readKey");
    QTest::addColumn<QByteArray>("expectedRead");
    QTest::addColumn<QByteArray>("after");
    // When true, the operation must leave the file's inode and modification time unchanged; it is
    // only checked when the file existed before.
    QTest::addColumn<bool>("untouched");

    const QString sec = QString::fromStdString(kSection);
    // A default-constructed QByteArray is null, unlike QByteArray(""), which is empty but not
    // null; accessors uses isNull to tell "no file" apart from "an empty file".
    const QByteArray none; // null: the file does not exist
    // Reading a 600-byte value gives back its first 499 bytes, which is what the "600 characters
    // read as 499" row expects.
    const QByteArray v600(600, 'v');
    const QByteArray v499(499, 'v');

    // A read-only row: op "read" takes neither branch in accessors, readKey is the key itself, and
    // the file must end as it began and stay untouched (or stay absent when before is null).
    auto read = [&](const char* name, const QByteArray& before, const QByteArray& key,
                    const QByteArray& expected) {
        QTest::newRow(name) << before << "read" << sec << key << QByteArray() << key << expected
                            << before << true;
    };

    // Reading.
    read("missing file", none, "gaugeSize", "");
    read("empty value", S + "\ngaugeSize=\n", "gaugeSize", "");
    read("absent key", S + "\nopacity=80\n", "gaugeSize", "");
    read("absent section", "[Other]\ngaugeSize=30\n", "gaugeSize", "");
    // A key above the first header belongs to no section, so it is not found under kSection.
    read("key before any section", "gaugeSize=30\n" + S + "\n", "gaugeSize", "");
    read("key in capitals", S + "\nGAUGESIZE=30\n", "gaugeSize", "30");
    read("section in other case", "[SOFTWARE\\quorvane]\nopacity=80\n", "opacity", "80");
    read("600 characters read as 499", S + "\ndblClickCommand=" + v600 + "\n", "dblClickCommand",
         v499);
    read("double quotes removed", S + "\nprefsFont=\"times new roman\"\n", "prefsFont",
         "times new roman");
    read("single quotes removed", S + "\nprefsFont='arial'\n", "prefsFont", "arial");
    // Only the outermost pair is stripped: ""x"" gives "x", with the inner quotes kept.
    read("one pair only", S + "\nprefsFont=\"\"x\"\"\n", "prefsFont", "\"x\"");
    read("unmatched quotes kept", S + "\nprefsFont=\"arial'\n", "prefsFont", "\"arial'");
    read("lone quote kept", S + "\nprefsFont=\"\n", "prefsFont", "\"");
    read("opening quote only kept", S + "\nprefsFont=\"arial\n", "prefsFont", "\"arial");
    read("inner quotes kept", S + "\nopenFile=a \"b\" c\n", "openFile", "a \"b\" c");
    read("blanks and tabs trimmed", S + "\n \t opacity \t= \t80 \t \n", "opacity", "80");
    read("blanks inside kept", S + "\nprefsFont= times  new roman \n", "prefsFont",
         "times  new roman");
    // Blanks around the value are trimmed first, then the quote pair is removed, so blanks inside
    // the quotes stay: the result is " a ".
    read("quotes inside blanks", S + "\nprefsFont = \" a \" \n", "prefsFont", " a ");
    read("blanks around header", "  [ Software\\Quorvane ]  \nopacity=80\n", "opacity", "80");
    read("comment line is no key", S + "\n;opacity=5\nopacity=7\n", "opacity", "7");
    // A line whose first non-blank character is ';' is a comment, even when it is indented.
    read("indented comment is no key", S + "\n  ; opacity=5\n", "opacity", "");
    read("equals sign in value", S + "\ndblClickCommand=a=b\n", "dblClickCommand", "a=b");
    // Key names match regardless of case, and the first match wins; the later "Opacity=2" is never
    // seen.
    read("first key wins", S + "\nopacity=1\nOpacity=2\n", "opacity", "1");
    read("first section wins", S + "\nopacity=1\n" + S + "\nopacity=2\n", "opacity", "1");
    // Only the first section with the name is searched: a key that appears only in a later
    // duplicate reads as empty.
    read("later duplicate section ignored", S + "\na=1\n" + S + "\nopacity=2\n", "opacity", "");
    read("key of next section not read", S + "\na=1\n[Other]\nopacity=2\n", "opacity", "");
    read("LF lines", S + "\na=1\nopacity=80\n", "opacity", "80");
    read("CRLF lines", S + "\r\na=1\r\nopacity=80\r\n", "opacity", "80");
    // Lone CR counts as a line ending too, as does any mix of endings on the next row.
    read("CR lines", S + "\ra=1\ropacity=80\r", "opacity", "80");
    read("mixed endings", S + "\r\na=1\ropacity=80\n", "opacity", "80");
    read("last line without ending", S + "\nopacity=80", "opacity", "80");
    read("byte order mark skipped", kBom + S + "\nopacity=80\n", "opacity", "80");
    // A read returns the bytes as stored, with no change of encoding, even when they are not valid
    // UTF-8.
    read("bytes not UTF-8 unchanged", S + "\nprefsFont=\xE9t\xE9\xFF\n", "prefsFont",
         "\xE9t\xE9\xFF");
    read("UTF-8 unchanged", S + "\nprefsFont=Ærø Sans\n", "prefsFont", "Ærø Sans");

    // Writing.
    QTest::newRow("write creates the file")
        << none << "write" << sec << QByteArray("gaugeSize") << QByteArray("30")
        << QByteArray("gaugeSize") << QByteArray("30") << S + "\ngaugeSize=30\n"
        << false;
    QTest::newRow("write empty value")
        << none << "write" << sec << QByteArray("openFile") << QByteArray("")
        << QByteArray("openFile") << QByteArray("") << S + "\nopenFile=\n"
        << false;
    QTest::newRow("case-insensitive update")
        << S + "\nprefsFontColour=0\nopacity=80\n"
        << "write" << sec << QByteArray("PrefsFontColour") << QByteArray("255")
        << QByteArray("prefsFontColour") << QByteArray("255")
        << S + "\nprefsFontColour=255\nopacity=80\n"
        << false;
    // Only the value part is replaced: the text up to and including '=' stays ("  opacity ="), the
    // old value and its trailing blanks go, and every other byte, the mark and the comment
    // included, is kept.
    QTest::newRow("update keeps the rest byte for byte")
        << kBom + ";kept\r\n" + S + "\r\n  opacity = 80  \r\n\r\nz=\xE9\r\n"
        << "write" << sec << QByteArray("opacity") << QByteArray("55") << QByteArray("opacity")
        << QByteArray("55") << kBom + ";kept\r\n" + S + "\r\n  opacity =55\r\n\r\nz=\xE9\r\n"
        << false;
    QTest::newRow("update replaces quoted value")
        << S + "\nprefsFont=\"arial\"\n"
        << "write" << sec << QByteArray("prefsFont") << QByteArray("serif")
        << QByteArray("prefsFont") << QByteArray("serif") << S + "\nprefsFont=serif\n"
        << false;
    // A write changes the same first occurrence that a read finds, so a later read sees the new
    // value.
    QTest::newRow("update first of duplicate keys")
        << S + "\nopacity=1\nopacity=2\n"
        << "write" << sec << QByteArray("opacity") << QByteArray("3") << QByteArray("opacity")
        << QByteArray("3") << S + "\nopacity=3\nopacity=2\n"
        << false;
    QTest::newRow("write goes to first of duplicate sections")
        << S + "\na=1\n" + S + "\nb=2\n"
        << "write" << sec << QByteArray("b") << QByteArray("3") << QByteArray("b")
        << QByteArray("3") << S + "\na=1\nb=3\n" + S + "\nb=2\n"
        << false;
    // A new key goes right after the section's last non-blank line, ahead of the blank lines that
    // come before the next header.
    QTest::newRow("new key after last non-blank line")
        << S + "\na=1\n\n\n[Other]\nx=1\n"
        << "write" << sec << QByteArray("b") << QByteArray("2") << QByteArray("b")
        << QByteArray("2") << S + "\na=1\nb=2\n\n\n[Other]\nx=1\n"
        << false;
    // A comment line counts as non-blank, so the new key goes after the comment.
    QTest::newRow("new key after a comment line")
        << S + "\na=1\n; note\n\n"
        << "write" << sec << QByteArray("b") << QByteArray("2") << QByteArray("b")
        << QByteArray("2") << S + "\na=1\n; note\nb=2\n\n"
        << false;
    QTest::newRow("new key into empty section")
        << S + "\n[Other]\nx=1\n"
        << "write" << sec << QByteArray("b") << QByteArray("2") << QByteArray("b")
        << QByteArray("2") << S + "\nb=2\n[Other]\nx=1\n"
        << false;
    // The last line gets an ending added before the new line is appended, so the two never run
    // together.
    QTest::newRow("new key when last line has no ending")
        << S + "\na=1"
        << "write" << sec << QByteArray("b") << QByteArray("2") << QByteArray("b")
        << QByteArray("2") << S + "\na=1\nb=2\n"
        << false;
    // New lines copy the file's line-ending style. This row reads the old key a, to show that it
    // still parses after the append.
    QTest::newRow("new key in CRLF file uses CRLF")
        << S + "\r\na=1\r\n"
        << "write" << sec << QByteArray("b") << QByteArray("2") << QByteArray("a")
        << QByteArray("1") << S + "\r\na=1\r\nb=2\r\n"
        << false;
    QTest::newRow("new key in CR file uses CR")
        << S + "\ra=1\r"
        << "write" << sec << QByteArray("b") << QByteArray("2") << QByteArray("b")
        << QByteArray("2") << S + "\ra=1\rb=2\r" << false;
    QTest::newRow("new section appended")
        << QByteArray("[Other]\nx=1\n") << "write" << sec << QByteArray("k") << QByteArray("v")
        << QByteArray("k") << QByteArray("v") << "[Other]\nx=1\n" + S + "\nk=v\n"
        << false;
    QTest::newRow("new section after line without ending")
        << QByteArray("[Other]\r\nx=1") << "write" << sec << QByteArray("k") << QByteArray("v")
        << QByteArray("k") << QByteArray("v") << "[Other]\r\nx=1\r\n" + S + "\r\nk=v\r\n"
        << false;
    // The row writes to section "Other" but reads from kSection, showing that the original a=1 is
    // left as it was.
    QTest::newRow("new section into other section name")
        << S + "\na=1\n"
        << "write"
        << "Other" << QByteArray("a") << QByteArray("2") << QByteArray("a") << QByteArray("1")
        << S + "\na=1\n[Other]\na=2\n"
        << false;
    // A file holding only the mark gets the new section after the mark.
    QTest::newRow("byte order mark kept on write")
        << kBom << "write" << sec << QByteArray("k") << QByteArray("v") << QByteArray("k")
        << QByteArray("v") << kBom + S + "\nk=v\n"
        << false;
    QTest::newRow("value bytes not UTF-8 written unchanged")
        << S + "\n"
        << "write" << sec << QByteArray("prefsFont") << QByteArray("\xE9\xFF")
        << QByteArray("prefsFont") << QByteArray("\xE9\xFF") << S + "\nprefsFont=\xE9\xFF\n"
        << false;
    // The 14 bytes are a, CR, LF, "opacity=1", NUL, b. Each of CR, LF and NUL becomes a blank, so
    // the value cannot start a line of its own, and opacity still reads 80.
    QTest::newRow("CR LF NUL in value stay on one line")
        << S + "\nopacity=80\n"
        << "write" << sec << QByteArray("dblClickCommand") << QByteArray("a\r\nopacity=1\0b", 14)
        << QByteArray("opacity") << QByteArray("80")
        << S + "\nopacity=80\ndblClickCommand=a  opacity=1 b\n"
        << false;
    // The leading blank is stored as given, but a read trims it and returns "312".
    QTest::newRow("write with leading blank")
        << S + "\nmaximiseFormX=1\n"
        << "write" << sec << QByteArray("maximiseFormX") << QByteArray(" 312")
        << QByteArray("maximiseFormX") << QByteArray("312") << S + "\nmaximiseFormX= 312\n"
        << false;
    // The whole old value, leading blank included, is replaced.
    QTest::newRow("stored leading blank does not stay")
        << S + "\nmaximiseFormX= 312\n"
        << "write" << sec << QByteArray("maximiseFormX") << QByteArray("1")
        << QByteArray("maximiseFormX") << QByteArray("1") << S + "\nmaximiseFormX=1\n"
        << false;

    // Removing.
    QTest::newRow("remove unhide leaves every other byte")
        << kBom + "; mine\r\n" + S +
               "\r\nopacity = 80\r\nunhide=true\r\n\r\n[Other]\r\nunhide=1\r\n"
        << "remove" << sec << QByteArray("unhide") << QByteArray() << QByteArray("opacity")
        << QByteArray("80")
        << kBom + "; mine\r\n" + S + "\r\nopacity = 80\r\n\r\n[Other]\r\nunhide=1\r\n"
        << false;
    // Removal matches the key regardless of case, just as reads and writes do.
    QTest::newRow("remove key in other case")
        << S + "\nUNHIDE=true\na=1\n"
        << "remove" << sec << QByteArray("unhide") << QByteArray() << QByteArray("unhide")
        << QByteArray("") << S + "\na=1\n"
        << false;
    // Every occurrence of the key in the section is removed, not only the first. In the first
    // remove row, the key under [Other] stays.
    QTest::newRow("remove takes duplicates of the section too")
        << S + "\nunhide=true\na=1\nunhide=true\n"
        << "remove" << sec << QByteArray("unhide") << QByteArray() << QByteArray("unhide")
        << QByteArray("") << S + "\na=1\n"
        << false;
    // The line before the removed one keeps its own ending, so the file still ends with "a=1\n".
    QTest::newRow("remove last line without ending")
        << S + "\na=1\nunhide=true"
        << "remove" << sec << QByteArray("unhide") << QByteArray() << QByteArray("a")
        << QByteArray("1") << S + "\na=1\n"
        << false;

    // UTF-16 files: read as text, written back in their own byte order.
    read("UTF-16 LE file", le(S + "\r\nprefsFont=\"Ærø Sans\"\r\n"), "prefsFont", "Ærø Sans");
    read("UTF-16 BE file", be(S + "\nprefsFont=Ærø Sans\n"), "prefsFont", "Ærø Sans");
    // In UTF-16, 😀 is a surrogate pair; it must come back as the same UTF-8 bytes.
    read("UTF-16 LE character beyond 16 bits", le(S + "\nprefsFont=a😀b\n"), "prefsFont", "a😀b");
    QTest::newRow("UTF-16 LE new key stays UTF-16 LE")
        << le(S + "\r\nopacity=80\r\n") << "write" << sec << QByteArray("gaugeSize")
        << QByteArray("30") << QByteArray("opacity") << QByteArray("80")
        << le(S + "\r\nopacity=80\r\ngaugeSize=30\r\n") << false;
    QTest::newRow("UTF-16 BE update stays UTF-16 BE")
        << be(S + "\nopacity=80\nprefsFont=Ærø\n") << "write" << sec << QByteArray("opacity")
        << QByteArray("55") << QByteArray("prefsFont") << QByteArray("Ærø")
        << be(S + "\nopacity=55\nprefsFont=Ærø\n") << false;
    // A new section appended to a big-endian file, with a character beyond 16 bits in its value,
    // is written back in big-endian.
    QTest::newRow("UTF-16 BE new section")
        << be("[Other]\nx=1\n") << "write" << sec << QByteArray("prefsFont") << QByteArray("Ærø 😀")
        << QByteArray("prefsFont") << QByteArray("Ærø 😀")
        << be("[Other]\nx=1\n" + S + "\nprefsFont=Ærø 😀\n") << false;
    QTest::newRow("UTF-16 LE remove")
        << le(S + "\nunhide=true\nopacity=80\n") << "remove" << sec << QByteArray("unhide")
        << QByteArray() << QByteArray("opacity") << QByteArray("80") << le(S + "\nopacity=80\n")
        << false;
    // le("") is the two mark bytes alone; the written section follows them in UTF-16 LE.
    QTest::newRow("UTF-16 LE mark only")
        << le("") << "write" << sec << QByteArray("k") << QByteArray("v") << QByteArray("k")
        << QByteArray("v") << le(S + "\nk=v\n") << false;

    // A file the program cannot read is read as nothing and never written.
    const QByteArray withNul = S + "\nopacity=80\n" + QByteArray("x\0y\n", 4);
    // mid(2) drops the two mark bytes, leaving UTF-16 text with no mark.
    const QByteArray noMark = le(S + "\nopacity=80\n").mid(2);
    // One extra byte leaves the UTF-16 data an odd length, which no whole number of code units
    // fills.
    const QByteArray oddLength = le(S + "\nopacity=80\n") + "x";
    // The two bytes form, in little-endian order, a high surrogate with nothing after it to pair
    // with.
    const QByteArray loneSurrogate = le(S + "\nopacity=80\n") + QByteArray("\x00\xD8", 2);
    // Each ASCII byte is followed by three zero bytes; the four-byte mark starts with the same two
    // bytes as the UTF-16 LE mark.
    QByteArray utf32 = QByteArray("\xFF\xFE\x00\x00", 4);
    for (const char c : S + "\nopacity=80\n")
        utf32 += QByteArray(1, c) + QByteArray(3, '\0');
    struct Unreadable {
        const char* name;
        QByteArray bytes;
    };
    // Each unreadable shape yields three rows: a read gives nothing, and a write or a remove
    // leaves the file's bytes, inode and time as they were.
    for (const Unreadable& u : {Unreadable{"NUL bytes", withNul},
                                {"UTF-16 without a mark", noMark},
                                {"UTF-16 of odd length", oddLength},
                                {"UTF-16 lone surrogate", loneSurrogate},
                                {"UTF-32", utf32}}) {
        read((std::string(u.name) + " read as nothing").c_str(), u.bytes, "opacity", "");
        QTest::newRow((std::string(u.name) + " never written").c_str())
            << u.bytes << "write" << sec << QByteArray("opacity") << QByteArray("55")
            << QByteArray("opacity") << QByteArray("") << u.bytes << true;
        QTest::newRow((std::string(u.name) + " never removed from").c_str())
            << u.bytes << "remove" << sec << QByteArray("opacity") << QByteArray()
            << QByteArray("opacity") << QByteArray("") << u.bytes << true;
    }
    // A value whose bytes are not UTF-8 cannot be put into UTF-16 text, so the file stays as it
    // was.
    QTest::newRow("value not UTF-8 into a UTF-16 file not written")
        << le(S + "\nopacity=80\n") << "write" << sec << QByteArray("prefsFont")
        << QByteArray("\xE9\xFF") << QByteArray("opacity") << QByteArray("80")
        << le(S + "\nopacity=80\n") << true;

    // Nothing changes: the file is not rewritten.
    QTest::newRow("same value not rewritten")
        << S + "\nopacity=80\n"
        << "write" << sec << QByteArray("opacity") << QByteArray("80") << QByteArray("opacity")
        << QByteArray("80") << S + "\nopacity=80\n"
        << true;
    // The stored value is compared after trimming, and the key regardless of case, so writing the
    // same value again leaves the file alone.
    QTest::newRow("same value with blanks not rewritten")
        << S + "\r\n opacity = 80 \r\n"
        << "write" << sec << QByteArray("Opacity") << QByteArray("80") << QByteArray("opacity")
        << QByteArray("80") << S + "\r\n opacity = 80 \r\n"
        << true;
    QTest::newRow("removing absent key not rewritten")
        << S + "\nopacity=80\n"
        << "remove" << sec << QByteArray("unhide") << QByteArray() << QByteArray("opacity")
        << QByteArray("80") << S + "\nopacity=80\n"
        << true;
    // With before null, after is null too, so accessors checks that the remove did not create the
    // file.
    QTest::newRow("removing from missing file creates nothing")
        << none << "remove" << sec << QByteArray("unhide") << QByteArray() << QByteArray("unhide")
        << QByteArray("") << none << true;
}

void TestIniFile::accessors() {
    QFETCH(QByteArray, before);
    QFETCH(QString, op);
    QFETCH(QString, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, readKey);
    QFETCH(QByteArray, expectedRead);
    QFETCH(QByteArray, after);
    QFETCH(bool, untouched);

    // Each row gets its own temporary config, so no file carries over from one row to the next.
    testing::TempConfig config;
    const std::string file = config.settingsFile();
    // This stays zeroed when there is no file before; it is only compared when before is not null.
    struct stat st0 {};
    if (!before.isNull()) {
        config.writeSettings(str(before));
        // An old time stamp, so that any rewrite shows in the modification time.
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        // The first timespec is the access time and the second the modification time; both are set
        // far in the past, so any rewrite during the row shows a different time.
        QCOMPARE(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
        QCOMPARE(::stat(file.c_str(), &st0), 0);
    } else {
        // With no file, the folder is made by hand, so a write has somewhere to create the file
        // and the listing at the end has a folder to read.
        QDir().mkpath(QString::fromStdString(config.root() + "/Quorvane"));
    }

    // For op "read", neither branch runs; only the checks below take place.
    if (op == "write")
        IniFile::write(file, section.toStdString(), str(key), str(value));
    else if (op == "remove")
        IniFile::write(file, section.toStdString(), str(key), std::nullopt);

    // The read always uses kSection, whatever section the row wrote to.
    QCOMPARE(bytes(IniFile::read(file, kSection, str(readKey))), expectedRead);
    // A null after means the path must stay free of any entry, checked through lstat.
    if (after.isNull()) {
        QVERIFY2(!exists(file), "no file must be created");
    } else {
        QCOMPARE(bytes(config.readSettings()), after);
    }
    // The same inode and the same modification time show that the file was neither replaced by a
    // new one nor written in place.
    if (untouched && !before.isNull()) {
        struct stat st1 {};
        QCOMPARE(::stat(file.c_str(), &st1), 0);
        QCOMPARE(st1.st_ino, st0.st_ino);
        QCOMPARE(st1.st_mtim.tv_sec, st0.st_mtim.tv_sec);
        QCOMPARE(st1.st_mtim.tv_nsec, st0.st_mtim.tv_nsec);
    } else if (!untouched && !before.isNull()) {
        // A change is a new file renamed into place, never an edit in place
        // that a reader could see half done.
        struct stat st1 {};
        QCOMPARE(::stat(file.c_str(), &st1), 0);
        // A new inode shows that a new file was renamed over the old path.
        QVERIFY(st1.st_ino != st0.st_ino);
    }
    // No temporary file stays behind: the folder holds the file and its lock.
    for (const QString& name :
         QDir(QString::fromStdString(config.root() + "/Quorvane"))
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QVERIFY2(name == "settings.ini" || name == "settings.ini.lock", qPrintable(name));
    // Even unreadable files are passed over without a message box.
    QVERIFY(doubles_.messageBox->shown.empty());
}

// A value cut at the limit never ends in half a character: the character the
// limit runs through is left out whole.
void TestIniFile::longValueKeepsWholeCharacters() {
    testing::TempConfig config;
    // The limit of 499 bytes falls between the two bytes of é, so the whole character is left out.
    const std::string e = "\xC3\xA9"; // é, two bytes
    // 498 bytes of x, then é at bytes 499 and 500: the read stops at 498.
    config.writeSettings(str(S) + "\nprefsFont=" + std::string(498, 'x') + e + "tail\n");
    const std::string got = IniFile::read(config.settingsFile(), kSection, "prefsFont");
    QCOMPARE(bytes(got), QByteArray(498, 'x'));

    // 497 bytes of x plus é make exactly 499 bytes, so é fits and is kept whole.
    config.writeSettings(str(S) + "\nprefsFont=" + std::string(497, 'x') + e + "tail\n");
    QCOMPARE(bytes(IniFile::read(config.settingsFile(), kSection, "prefsFont")),
             QByteArray(497, 'x') + "\xC3\xA9");
}

// QTEST_GUILESS_MAIN gives a main that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
