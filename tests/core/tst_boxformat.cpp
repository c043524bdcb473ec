/*
 * Checks how BoxFormat writes and reads a file of key-and-value frames laid end to end. A frame is
 * a little-endian length that counts itself and the checksum, a key, an optional value, and a
 * CRC-32 of everything before it; a frame without a value deletes its key. The helpers build
 * expected bytes without BoxFormat, so an error made alike in its writer and reader still shows.
 * Reading applies frames in order and ends as Complete, as DamagedEnd when length or checksum
 * fails, or as Unreadable when a sound frame cannot be decoded. In each case the entries before
 * that point are kept, and validLength tells how many bytes they take.
 */
#include "core/boxformat.h"
#include "support/boxvaluetext.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

#include <cmath>
#include <cstring>

namespace {

// Independent of the code under test: the frame around a key-and-value body, built from zlib.
QByteArray frame(const QByteArray &body)
{
    // Four bytes are held for the length, which is the body plus 8: itself and the checksum. A
    // 12-byte body gives 20, written as 14 00 00 00.
    QByteArray out(4, '\0');
    qToLittleEndian(quint32(body.size() + 8), out.data());
    out += body;
    // The checksum is taken after the length is filled in, so it covers the length as well as the
    // body.
    const quint32 crc
        = quint32(crc32(0, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size())));
    char tail[4];
    qToLittleEndian(crc, tail);
    return out + QByteArray(tail, 4);
}

// QByteArray::fromHex skips characters that are not hex digits, so the tables can put spaces
// between fields.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray u32(quint32 n)
{
    char b[4];
    qToLittleEndian(n, b);
    return QByteArray(b, 4);
}

// Copies the bits of the double unchanged and writes them low byte first; 2.0 becomes 00 00 00 00
// 00 00 00 40.
QByteArray f64(double x)
{
    quint64 bits;
    std::memcpy(&bits, &x, 8);
    char b[8];
    qToLittleEndian(bits, b);
    return QByteArray(b, 8);
}

// Key kind 1, then a length in one byte, then the name. The name is written byte for byte, so
// callers pass names of at most 255 bytes.
QByteArray textKey(const QByteArray &name)
{
    return char(1) + QByteArray(1, char(name.size())) + name;
}

// Type byte 4, then a four-byte count of UTF-8 bytes, not of characters.
QByteArray textValue(const QByteArray &utf8)
{
    return char(4) + u32(quint32(utf8.size())) + utf8;
}

// A sorted, readable form of entries, so that a failing comparison shows what differs.
QStringList described(const QHash<BoxKey, BoxValue> &entries)
{
    // QHash has no fixed order, so the lines are sorted; expected lists in the tables must be in
    // that sorted order too.
    QStringList out;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out << it.key().describe() + QStringLiteral(" = ") + it.value().describe();
    out.sort();
    return out;
}

// Three good frames to damage.
const QByteArray frameA = frame(textKey("2") + char(1) + f64(2));
// This frame is 23 bytes long, with the text at offsets 16 to 18 and the checksum in the last
// four. The damage tests rely on that layout.
const QByteArray frameB = frame(textKey("hotel") + textValue("abc"));
const QByteArray frameC = frame(textKey("token") + textValue("t0k3n"));

} // namespace

class TestBoxFormat : public QObject {
    Q_OBJECT

private slots:
    void checksumCheckValue();
    void encodesFrames_data();
    void encodesFrames();
    void refusesWhatCannotBeWritten_data();
    void refusesWhatCannotBeWritten();
    void decodesEveryType_data();
    void decodesEveryType();
    void appliesFramesInFileOrder_data();
    void appliesFramesInFileOrder();
    void skipsBytesAfterTheValue();
    void stopsAtDamagedEnd_data();
    void stopsAtDamagedEnd();
    void refusesUnreadableFrames_data();
    void refusesUnreadableFrames();
    void keepsOnlyAValidPrefixOfAnyBytes();
};

void TestBoxFormat::checksumCheckValue()
{
    // This is the standard check value of CRC-32, so the checksum is tied to the known algorithm
    // and not just to itself.
    QCOMPARE(BoxFormat::checksum("123456789"), 0xCBF43926u);
    QCOMPARE(BoxFormat::checksum(""), 0u);
}

void TestBoxFormat::encodesFrames_data()
{
    QTest::addColumn<BoxKey>("key");
    QTest::addColumn<bool>("deletion");
    QTest::addColumn<BoxValue>("value");
    QTest::addColumn<QByteArray>("expected");
    // Kept apart from the value because writing can lose precision: what is read back may differ
    // from what was given.
    QTest::addColumn<BoxValue>("readBack");

    const BoxKey hotel = BoxKey::text("hotel");
    // The length 0x14 is 20: 4 for the length, 3 for the key, 9 for the type byte and double, 4
    // for the checksum. Integers are stored as doubles.
    QTest::newRow("permission \"2\" = 2, 20 bytes")
        << BoxKey::text("2") << false << BoxValue::integer(2)
        << hex("14000000 01 01 32 01 0000000000000040 35ad2789") << BoxValue::integer(2);
    QTest::newRow("\"hotel\" = \"abc\", 23 bytes")
        << hotel << false << BoxValue::text("abc")
        << hex("17000000 01 05 686f74656c 04 03000000 616263 a326bf0c") << BoxValue::text("abc");
    // A deletion stops after the key: 4 + 7 + 4 = 15 bytes. Its value and readBack columns are
    // fillers that are not used.
    QTest::newRow("deletion of \"hotel\", 15 bytes")
        << hotel << true << BoxValue() << hex("0f000000 01 05 686f74656c e976b4cb") << BoxValue();
    // One byte longer than the deletion above. That type byte 00 is all that separates a key
    // holding null from a key that is gone.
    QTest::newRow("\"hotel\" = null, 16 bytes")
        << hotel << false << BoxValue::null() << hex("10000000 01 05 686f74656c 00 aa739375")
        << BoxValue::null();
    QTest::newRow("text é counts 2 bytes")
        << BoxKey::text("k") << false << BoxValue::text(QStringLiteral("é"))
        << hex("12000000 01 01 6b 04 02000000 c3a9 4f5805d5")
        << BoxValue::text(QStringLiteral("é"));
    QTest::newRow("empty text key and empty text")
        << BoxKey::text("") << false << BoxValue::text("") << frame(hex("01 00 04 00000000"))
        << BoxValue::text("");
    // Keys are stored with one byte per character, unlike text values: é is e9 here, but c3 a9 in
    // a value.
    QTest::newRow("key with codes up to 255")
        << BoxKey::text(QStringLiteral("caf\u00e9\u00ff")) << false << BoxValue::integer(0)
        << frame(hex("01 05 636166e9ff 01") + f64(0)) << BoxValue::integer(0);
    // Key kind 0 is followed by four bytes and no length; this is the largest key that fits.
    QTest::newRow("integer key") << BoxKey::integer(4294967295u) << false << BoxValue::boolean(true)
                                 << frame(hex("00 ffffffff 03 01")) << BoxValue::boolean(true);
    QTest::newRow("negative integer")
        << BoxKey::text("n") << false << BoxValue::integer(-3)
        << frame(textKey("n") + char(1) + f64(-3)) << BoxValue::integer(-3);
    // 9007199254740993 lies halfway between two doubles and rounds to the even one,
    // 9007199254740992. Larger integers can therefore come back changed.
    QTest::newRow("2^53 + 1 comes back as the nearest double")
        << BoxKey::text("n") << false << BoxValue::integer((qint64(1) << 53) + 1)
        << frame(textKey("n") + char(1) + f64(9007199254740992.0))
        << BoxValue::integer(qint64(1) << 53);
    // Type 2 holds the same eight bytes as type 1. Only the type byte tells the reader whether to
    // give back a real or an integer.
    QTest::newRow("floating-point number")
        << BoxKey::text("x") << false << BoxValue::real(-0.1)
        << frame(textKey("x") + char(2) + f64(-0.1)) << BoxValue::real(-0.1);
    QTest::newRow("false") << BoxKey::text("b") << false << BoxValue::boolean(false)
                           << frame(hex("01 01 62 03 00")) << BoxValue::boolean(false);
    // The mark belongs to the text, so neither direction may strip it as an encoding hint.
    const QString bom = QStringLiteral("\ufeffkeeps its mark");
    QTest::newRow("text starting with a byte order mark")
        << BoxKey::text("t") << false << BoxValue::text(bom)
        << frame(textKey("t") + textValue(bom.toUtf8())) << BoxValue::text(bom);
    // The emoji is two UTF-16 units in the QString but one four-byte UTF-8 sequence, so with " ok"
    // the stored count is 7.
    const QString emoji = QStringLiteral("\U0001F600 ok");
    QTest::newRow("text outside the basic plane")
        << BoxKey::text("t") << false << BoxValue::text(emoji)
        << frame(textKey("t") + textValue(emoji.toUtf8())) << BoxValue::text(emoji);
}

void TestBoxFormat::encodesFrames()
{
    QFETCH(BoxKey, key);
    QFETCH(bool, deletion);
    QFETCH(BoxValue, value);
    QFETCH(QByteArray, expected);
    QFETCH(BoxValue, readBack);

    // Frames are appended after what the buffer already holds.
    QByteArray out = "prefix";
    QString error;
    const bool ok = deletion ? BoxFormat::appendDeletionFrame(out, key, &error)
                             : BoxFormat::appendFrame(out, key, value, &error);
    QVERIFY2(ok, qPrintable(error));
    // Skips the six bytes of "prefix". A length or checksum computed over the whole buffer instead
    // of the new frame would show up here.
    QCOMPARE(out.mid(6).toHex(' '), expected.toHex(' '));

    // Reads the expected bytes and not the buffer, because "prefix" is not a frame and would stop
    // the reader at once.
    const BoxFormat::Contents contents = BoxFormat::readContents(expected);
    QCOMPARE(contents.result.end, BoxFormat::ReadEnd::Complete);
    QCOMPARE(contents.result.validLength, expected.size());
    QCOMPARE(contents.entries.contains(key), !deletion);
    // After a deletion the key must be absent, which the check above covers, so there is no value
    // to compare.
    if (!deletion)
        QCOMPARE(contents.entries.value(key), readBack);
}

void TestBoxFormat::refusesWhatCannotBeWritten_data()
{
    QTest::addColumn<BoxKey>("key");
    QTest::addColumn<BoxValue>("value");

    const BoxKey k = BoxKey::text("k");
    // The reader understands these value kinds, as decodesEveryType shows, but the writer refuses
    // them.
    QTest::newRow("byte list") << k << BoxValue::bytes("ab");
    QTest::newRow("integer list") << k << BoxValue::integerList({1, 2});
    QTest::newRow("text list") << k << BoxValue::textList({"a"});
    QTest::newRow("mixed list") << k << BoxValue::list({BoxValue::integer(1)});
    QTest::newRow("map") << k << BoxValue::map({{BoxValue::text("a"), BoxValue::null()}});
    QTest::newRow("references") << k << BoxValue::references("other", {BoxKey::integer(1)});
    QTest::newRow("date-time") << k
                               << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    QTest::newRow("big integer") << k << BoxValue::bigInteger("123");
    // The key length is a single byte, so 255 characters is the limit and 256 is the first length
    // refused.
    QTest::newRow("key of 256 characters")
        << BoxKey::text(QString(256, u'k')) << BoxValue::integer(1);
    // The euro sign is U+20AC and does not fit the one byte that each key character gets.
    QTest::newRow("key with a character above 255")
        << BoxKey::text(QStringLiteral("\u20ac")) << BoxValue::integer(1);
    // A lone surrogate has no valid UTF-8 form, and the reader refuses the bytes that would stand
    // for it.
    QTest::newRow("text with an unpaired surrogate") << k << BoxValue::text(QString(QChar(0xD800)));
}

void TestBoxFormat::refusesWhatCannotBeWritten()
{
    QFETCH(BoxKey, key);
    QFETCH(BoxValue, value);

    QByteArray out = "earlier frames";
    QString error;
    QVERIFY(!BoxFormat::appendFrame(out, key, value, &error));
    QVERIFY(!error.isEmpty());
    // A refused write must leave the buffer as it was. Half a frame left behind would stop the
    // reader there and hide every frame appended later.
    QCOMPARE(out, QByteArray("earlier frames"));
}

void TestBoxFormat::decodesEveryType_data()
{
    // Starts with the type byte; the test adds the key and the frame around it.
    QTest::addColumn<QByteArray>("valueBytes");
    QTest::addColumn<BoxValue>("expected");

    QTest::newRow("null") << hex("00") << BoxValue::null();
    // The fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2, where rounding down
    // would give -3.
    QTest::newRow("integer 2.9 truncates to 2") << char(1) + f64(2.9) << BoxValue::integer(2);
    QTest::newRow("integer -2.9 truncates to -2") << char(1) + f64(-2.9) << BoxValue::integer(-2);
    // Converting such a double to a 64-bit integer is undefined in C++, so the reader has to clamp
    // before it converts.
    QTest::newRow("integer beyond 64 bits saturates")
        << char(1) + f64(1e300) << BoxValue::integer(std::numeric_limits<qint64>::max());
    QTest::newRow("floating-point number") << char(2) + f64(1.25) << BoxValue::real(1.25);
    QTest::newRow("boolean: any non-zero byte is true") << hex("03 07") << BoxValue::boolean(true);
    QTest::newRow("boolean false") << hex("03 00") << BoxValue::boolean(false);
    QTest::newRow("text keeps a leading BOM")
        << textValue("\xef\xbb\xbfx") << BoxValue::text(QStringLiteral("\ufeffx"));
    // Lists start with a four-byte count; here 3, followed by three raw bytes.
    QTest::newRow("byte list") << hex("05 03000000 00ff10") << BoxValue::bytes(hex("00ff10"));
    // Elements have no type byte of their own and are truncated like a single integer, so -7.5
    // becomes -7.
    QTest::newRow("integer list") << char(6) + u32(2) + f64(1) + f64(-7.5)
                                  << BoxValue::integerList({1, -7});
    QTest::newRow("floating-point list")
        << char(7) + u32(1) + f64(0.5) << BoxValue::realList({0.5});
    QTest::newRow("boolean list") << hex("08 03000000 00 01 02")
                                  << BoxValue::booleanList({false, true, true});
    // Each text carries its own length: 1 and "a", then 0 for the empty text.
    QTest::newRow("text list") << hex("09 02000000 01000000 61 00000000")
                               << BoxValue::textList({"a", ""});
    // In a mixed list every element begins with its own type byte: 00 for the null, 04 for the
    // text.
    QTest::newRow("mixed list with a null") << hex("0a 02000000 00")
            + textValue("x") << BoxValue::list({BoxValue::null(), BoxValue::text("x")});
    // The count is the number of pairs, and key and value are both full typed values, so this map
    // key is a type 4 text and not a frame key.
    QTest::newRow("map") << hex("0b 01000000") + textValue("k") + char(1) + f64(3)
                         << BoxValue::map({{BoxValue::text("k"), BoxValue::integer(3)}});
    // After the count of 2 come the name, with a one-byte length, and then the keys in frame key
    // form: 00 for integer 5, 01 for text "a".
    QTest::newRow("references") << hex("0c 02000000 03 626f78 00 05000000 01 01 61")
                                << BoxValue::references(
                                       "box", {BoxKey::integer(5), BoxKey::text("a")});
    // The stored number is milliseconds since the epoch, here one day. Type 16 has no zone byte,
    // so the instant is presented in local time.
    QTest::newRow("date-time without zone reads as local time")
        << char(16) + f64(86400000.0)
        << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(86400000, Qt::LocalTime));
    // Stored as decimal characters behind a one-byte length: 2d 31 32 33 is "-123".
    QTest::newRow("big integer") << hex("11 04 2d313233") << BoxValue::bigInteger("-123");
    // Type 18 adds a byte after the milliseconds: 1 for UTC, and 0 for local time as in the next
    // row.
    QTest::newRow("date-time in UTC") << char(18) + f64(1000.0)
            + char(1) << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
    QTest::newRow("date-time in local time") << char(18) + f64(1000.0)
            + char(0) << BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(1000, Qt::LocalTime));
}

void TestBoxFormat::decodesEveryType()
{
    QFETCH(QByteArray, valueBytes);
    QFETCH(BoxValue, expected);

    const BoxFormat::Contents contents = BoxFormat::readContents(frame(textKey("v") + valueBytes));
    QCOMPARE(contents.result.end, BoxFormat::ReadEnd::Complete);
    QCOMPARE(contents.entries.value(BoxKey::text("v")), expected);
}

void TestBoxFormat::appliesFramesInFileOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    // Counts the frames whose value was live until a later frame replaced or deleted it.
    QTest::addColumn<int>("superseded");

    const QByteArray one = frame(textKey("k") + char(1) + f64(1));
    const QByteArray two = frame(textKey("k") + char(1) + f64(2));
    const QByteArray deletion = frame(textKey("k"));
    const QByteArray other = frame(textKey("o") + hex("00"));

    QTest::newRow("empty file") << QByteArray() << QStringList() << 0;
    QTest::newRow("the later frame wins") << one + two << QStringList {"\"k\" = integer 2"} << 1;
    // Values are not compared: a second frame for the key counts as replacing the first even when
    // both hold 1.
    QTest::newRow("the same value again still supersedes")
        << one + one << QStringList {"\"k\" = integer 1"} << 1;
    QTest::newRow("a deletion ends the key") << one + deletion << QStringList() << 1;
    QTest::newRow("deleting an absent key counts nothing")
        << deletion + other << QStringList {"\"o\" = null"} << 0;
    // The deletion supersedes the first value, which makes 1. The key is then absent, so setting
    // it to 2 adds nothing to the count.
    QTest::newRow("set again after a deletion")
        << one + deletion + two + other << QStringList {"\"k\" = integer 2", "\"o\" = null"} << 1;
    // Integer 1 and text "1" differ in key kind, so neither replaces the other. The quoted one
    // comes first because a quote sorts before a digit.
    QTest::newRow("text and integer keys are distinct")
        << frame(hex("00 01000000 00")) + frame(textKey("1") + hex("00"))
        << QStringList {"\"1\" = null", "1 = null"} << 0;
}

void TestBoxFormat::appliesFramesInFileOrder()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(int, superseded);

    const BoxFormat::Contents contents = BoxFormat::readContents(file);
    QCOMPARE(contents.result.end, BoxFormat::ReadEnd::Complete);
    QCOMPARE(described(contents.entries), entries);
    QCOMPARE(contents.superseded, superseded);
}

void TestBoxFormat::skipsBytesAfterTheValue()
{
    // The four extra bytes are inside the length and the checksum, so the frame is sound. The
    // reader has to find the next frame by the length field, not by where the boolean ended.
    const QByteArray padded = frame(textKey("a") + hex("03 01 dead beef"));
    const BoxFormat::Contents contents = BoxFormat::readContents(padded + frameB);
    QCOMPARE(contents.result.end, BoxFormat::ReadEnd::Complete);
    QCOMPARE(described(contents.entries),
        (QStringList {"\"a\" = boolean true", "\"hotel\" = text \"abc\""}));
}

void TestBoxFormat::stopsAtDamagedEnd_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("validLength");

    QByteArray flipped = frameB;
    // Index 17 of 23 is the "b" of "abc", which turns into "c". Length and structure stay valid,
    // so only the checksum can reveal it.
    flipped[flipped.size() - 6] = flipped[flipped.size() - 6] ^ 0x01; // inside the text

    const qint64 ab = frameA.size() + frameB.size();
    // One to three bytes cannot even hold a length field, so the reader must check what remains
    // before it reads one.
    QTest::newRow("1 stray byte") << frameA + frameB + hex("01") << ab;
    QTest::newRow("2 stray bytes") << frameA + frameB + hex("0102") << ab;
    QTest::newRow("3 stray bytes") << frameA + frameB + hex("010203") << ab;
    QTest::newRow("checksum fails in the middle")
        << frameA + flipped + frameC << qint64(frameA.size());
    QTest::newRow("checksum field itself damaged")
        << frameA + frameB.chopped(1) + hex("00") + frameC << qint64(frameA.size());
    QTest::newRow("file ends inside the last frame")
        << frameA + frameB.chopped(1) << qint64(frameA.size());
    // The claimed length is 4294967295. It has to be compared with the bytes that remain before
    // anything is read or allocated by it.
    QTest::newRow("length claims more than the file holds")
        << frameA + hex("ffffffff 01 01 61 00 00000000") << qint64(frameA.size());
    // A length of 0 would never move the reader forward, so it must count as damage and not as an
    // empty frame.
    QTest::newRow("zero-filled tail") << frameA + QByteArray(64, '\0') << qint64(frameA.size());
    QTest::newRow("zero length before good frames")
        << frameA + hex("00000000") + frameC << qint64(frameA.size());
    // The smallest frame is 8 bytes, length and checksum with an empty body, so 7 is the largest
    // length that is refused for being too short.
    QTest::newRow("length 7") << frameA + hex("07000000 000000") + frameC << qint64(frameA.size());
    // Nothing precedes the damage, so the valid length is 0 and no entries are kept.
    QTest::newRow("first frame damaged") << frameB.chopped(3) << qint64(0);
}

void TestBoxFormat::stopsAtDamagedEnd()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, validLength);

    const BoxFormat::Contents contents = BoxFormat::readContents(file);
    QCOMPARE(contents.result.end, BoxFormat::ReadEnd::DamagedEnd);
    QCOMPARE(contents.result.validLength, validLength);
    QVERIFY(!contents.result.error.isEmpty());
    // Exactly the frames before the damage, even when intact frames follow it.
    QCOMPARE(described(contents.entries),
        described(BoxFormat::readContents(file.first(validLength)).entries));
}

void TestBoxFormat::refusesUnreadableFrames_data()
{
    QTest::addColumn<QByteArray>("body");

    // Builds 100000 lists, each holding only the next, with a null at the centre. A reader that
    // recursed without a depth limit could run out of stack on these 500001 bytes.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += hex("0a 01000000");
    deep += hex("00");

    // The bodies in this table get a correct length and checksum from frame(), so each passes
    // those checks and fails only when its content is decoded.
    QTest::newRow("length 8: no key") << QByteArray();
    QTest::newRow("length 9: key kind alone") << hex("01");
    QTest::newRow("key kind 2") << hex("02 00000000 00");
    // The key needs four bytes and the body has two. The checksum bytes come next in the file, so
    // the reader must stop at the end of the body or it would take them for key bytes.
    QTest::newRow("integer key runs past the checksum") << hex("00 0100");
    QTest::newRow("text key runs past the checksum") << hex("01 09 6162");
    // The decoding table covers types 0 to 12 and 16 to 18. Bytes outside those, on either side of
    // the gap, must be refused and not skipped.
    QTest::newRow("type byte 13") << textKey("k") + hex("0d");
    QTest::newRow("type byte 15") << textKey("k") + hex("0f");
    QTest::newRow("type byte 19") << textKey("k") + hex("13");
    QTest::newRow("type byte 255") << textKey("k") + hex("ff");
    QTest::newRow("integer runs past the checksum") << textKey("k") + hex("01 0000");
    QTest::newRow("text count runs past the checksum") << textKey("k") + hex("04 05000000 6162");
    // The count asks for 4294967295 elements of eight bytes with none present, so it has to be
    // checked against the remaining bytes before memory is reserved.
    QTest::newRow("huge list count") << textKey("k") + hex("06 ffffffff");
    // Elements vary in size here, so the count cannot be multiplied by a fixed width. One null can
    // be read, then the body ends.
    QTest::newRow("huge mixed list count") << textKey("k") + hex("0a ffffffff 00");
    // The byte c3 announces a two-byte sequence, but 28 is not a continuation byte.
    QTest::newRow("invalid UTF-8") << textKey("k") + textValue("\xc3\x28");
    // These bytes are a two-byte spelling of "/", which UTF-8 allows only in its one-byte form.
    QTest::newRow("overlong UTF-8") << textKey("k") + textValue("\xc0\xaf");
    QTest::newRow("UTF-8 surrogate") << textKey("k") + textValue("\xed\xa0\x80");
    // The bytes would decode to U+110000, one past the last code point.
    QTest::newRow("UTF-8 above U+10FFFF") << textKey("k") + textValue("\xf4\x90\x80\x80");
    QTest::newRow("text list with invalid UTF-8") << textKey("k") + hex("09 01000000 01000000 ff");
    // A number that is too large is clamped, but NaN has no nearest integer and is refused.
    QTest::newRow("integer that is not a number") << textKey("k") + char(1) + f64(std::nan(""));
    // The digits spell "12a"; the row after it is a minus sign alone.
    QTest::newRow("big integer that is not decimal") << textKey("k") + hex("11 03 313261");
    QTest::newRow("big integer without digits") << textKey("k") + hex("11 01 2d");
    QTest::newRow("values nested far too deep") << textKey("k") + deep;
}

void TestBoxFormat::refusesUnreadableFrames()
{
    QFETCH(QByteArray, body);

    // The bad frame sits between two good ones, so the test also shows that reading does not carry
    // on to frameC.
    const QByteArray file = frameA + frame(body) + frameC;
    const BoxFormat::Contents contents = BoxFormat::readContents(file);
    QCOMPARE(contents.result.end, BoxFormat::ReadEnd::Unreadable);
    QCOMPARE(contents.result.validLength, qint64(frameA.size()));
    // The message names the start of the bad frame, offset 20 here, the same position as
    // validLength.
    QVERIFY(contents.result.error.contains(QStringLiteral("offset %1").arg(frameA.size())));
}

// Arbitrary bytes never crash or hang the reader; what it keeps is always a prefix made of good
// frames, and damage inside the frames of a sound file keeps exactly the frames before it.
void TestBoxFormat::keepsOnlyAValidPrefixOfAnyBytes()
{
    // A fixed seed makes every run draw the same files, so a failing round can be repeated.
    QRandomGenerator random(0xB0C5);
    const QList<BoxValue> values
        = {BoxValue::null(), BoxValue::integer(7), BoxValue::text("abc"), BoxValue::real(2.5),
            BoxValue::boolean(true), BoxValue::text(QStringLiteral("\u00e9t\u00e9"))};

    for (int round = 0; round < 20000; ++round) {
        // A sound file of a few frames, and where each frame ends.
        QByteArray sound;
        QList<qint64> ends;
        // The upper bound is exclusive, so there are one to seven frames and the sound file is
        // never empty.
        const int frameCount = random.bounded(1, 8);
        for (int i = 0; i < frameCount; ++i) {
            // With only four possible keys, "a" to "d", frames often replace or delete an earlier
            // one.
            const BoxKey key = BoxKey::text(QString(QChar(u'a' + random.bounded(4))));
            if (random.bounded(6) == 0)
                BoxFormat::appendDeletionFrame(sound, key, nullptr);
            else
                BoxFormat::appendFrame(
                    sound, key, values.at(random.bounded(values.size())), nullptr);
            // The size so far is the offset just past this frame; frames of 20 and 23 bytes would
            // give 20 and 43.
            ends << sound.size();
        }

        QByteArray file;
        qint64 damagedAt = -1; // the first byte that differs from the sound file
        switch (round % 4) {
        case 0: { // random bytes, often with plausible small length fields
            // These files come from no sound file, so damagedAt stays -1 and only the general
            // checks apply to them.
            file.resize(random.bounded(0, 200));
            for (char &c : file)
                c = char(random.bounded(256));
            // A first length from 0 to 39 often fits the file, which takes the reader past the
            // length check to the checksum.
            if (file.size() >= 4 && random.bounded(2))
                qToLittleEndian(quint32(random.bounded(0, 40)), file.data());
            break;
        }
        case 1: { // a burst of up to four changed bytes
            file = sound;
            const qint64 at = random.bounded(qint64(0), qint64(file.size()));
            // Cut short at the end of the file. Four bytes are 32 bits, and CRC-32 detects any
            // burst of that size in a frame whose length field is intact.
            const int burst = int(std::min<qint64>(random.bounded(1, 5), file.size() - at));
            // The mask is 1 to 255 and never 0, so every byte in the burst really changes.
            for (int i = 0; i < burst; ++i)
                file[at + i] = char(file[at + i] ^ random.bounded(1, 256));
            damagedAt = at;
            break;
        }
        case 2: { // cut anywhere
            // At least one byte is lost. A cut exactly between two frames leaves a sound, shorter
            // file, and the reader must then report Complete.
            const qint64 at = random.bounded(qint64(0), qint64(sound.size()));
            file = sound.first(at);
            damagedAt = at;
            break;
        }
        case 3: { // bytes inserted anywhere
            // The extra 1 lets bytes also be added after the last frame.
            const qint64 at = random.bounded(qint64(0), qint64(sound.size()) + 1);
            QByteArray inserted(random.bounded(1, 12), '\0');
            for (char &c : inserted)
                c = char(random.bounded(256));
            file = sound.first(at) + inserted + sound.mid(at);
            damagedAt = at;
            break;
        }
        }

        const BoxFormat::Contents contents = BoxFormat::readContents(file);
        const BoxFormat::ReadResult &result = contents.result;
        QVERIFY(result.validLength >= 0 && result.validLength <= file.size());
        // The two go together: the reader reports Complete exactly when the good frames fill the
        // whole file.
        QCOMPARE(result.end == BoxFormat::ReadEnd::Complete, result.validLength == file.size());

        if (result.end != BoxFormat::ReadEnd::Unreadable) {
            // The kept prefix read alone must be a sound file with the same entries, so cutting a
            // file at validLength loses nothing that was read.
            const BoxFormat::Contents again
                = BoxFormat::readContents(file.first(result.validLength));
            QCOMPARE(again.result.end, BoxFormat::ReadEnd::Complete);
            QCOMPARE(described(again.entries), described(contents.entries));
        }
        if (damagedAt >= 0) {
            // Inserted bytes may repeat their neighbours: the damage starts where the files
            // first differ.
            damagedAt = 0;
            // Inserting 00 in front of an existing 00, for example, leaves that position
            // unchanged, and the first difference comes later.
            while (damagedAt < file.size() && damagedAt < sound.size()
                && file[damagedAt] == sound[damagedAt])
                ++damagedAt;
            // Everything up to the last sound frame that ends before the damage is kept.
            qint64 expected = 0;
            // Ends are exclusive and ascending. With ends 20 and 43, damage at 30 keeps 20 bytes,
            // and damage at 43 keeps 43 because byte 43 is outside the second frame.
            for (qint64 end : ends) {
                if (end <= damagedAt)
                    expected = end;
            }
            // The round and the bytes are printed before the comparison fails, because the failure
            // message alone would show only two lengths.
            if (result.validLength != expected) {
                qWarning() << "round" << round << "file" << file.toHex(' ');
                QCOMPARE(result.validLength, expected);
            }
            QCOMPARE(described(contents.entries),
                described(BoxFormat::readContents(sound.first(expected)).entries));
        }
    }
}

// No window system is needed, so this main creates only a core application.
QTEST_GUILESS_MAIN(TestBoxFormat)
#include "tst_boxformat.moc"
