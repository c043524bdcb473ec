/*
 * Turns keys and values into checksummed binary frames and reads a run of such frames back. A
 * frame is a 4-byte little-endian length, the key, an optional value and a 4-byte checksum; one
 * that ends right after its key marks a deletion. Writing goes through appendFrameImpl, which
 * undoes a frame that fails halfway. Reading goes through readFrames, which proves length and
 * checksum before FrameReader decodes the contents, and stops at the first bad frame. readContents
 * replays the frames in order, so later ones win over earlier ones for the same key.
 */
#include "core/boxformat.h"

#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace BoxFormat {

namespace {

// The byte in front of a key that tells its form: a 4-byte number, or a length byte followed by
// Latin-1 characters.
enum KeyKind : quint8 { IntegerKey = 0, TextKey = 1 };

// The byte in front of a value that selects its layout. These numbers are part of the stored data,
// so changing one would make existing frames decode as another type. The reader handles the whole
// set, while putValue writes just the first five; 13 to 15 are unassigned and are refused on
// reading.
enum TypeByte : quint8 {
    NullType = 0,
    IntegerType = 1,
    RealType = 2,
    BooleanType = 3,
    TextType = 4,
    BytesType = 5,
    IntegerListType = 6,
    RealListType = 7,
    BooleanListType = 8,
    TextListType = 9,
    ListType = 10,
    MapType = 11,
    ReferencesType = 12,
    LocalDateTimeType = 16,
    BigIntegerType = 17,
    DateTimeType = 18,
};

// The largest number the 4-byte length field can hold, 4294967295. It is kept as a signed 64-bit
// value so that sizes can be compared with it before they are narrowed.
constexpr qint64 maxFrameLength = std::numeric_limits<quint32>::max();

void putU32(QByteArray &out, quint32 number)
{
    char bytes[4];
    qToLittleEndian(number, bytes);
    out.append(bytes, 4);
}

// Copies the double's bit pattern into an integer first, so the byte order can be fixed without
// changing the number; FrameReader::f64 does the reverse.
void putDouble(QByteArray &out, double number)
{
    quint64 bits;
    std::memcpy(&bits, &number, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

// Appends the kind byte and the key. The number 5 becomes 00 05 00 00 00, and the text "ab"
// becomes 01 02 61 62. Text is checked completely before its first byte is appended.
bool putKey(QByteArray &out, const BoxKey &key, QString *error)
{
    if (key.isInteger()) {
        out.append(char(IntegerKey));
        putU32(out, key.toInteger());
        return true;
    }
    const QString text = key.toText();
    // The length is stored in one byte, so 256 characters would wrap to 0 and the reader would
    // take the characters for something else.
    if (text.size() > 255) {
        *error = QStringLiteral("the key is longer than 255 characters");
        return false;
    }
    // Latin-1 holds one byte for each character and nothing above 255. Without this check toLatin1
    // would put a substitute in place of such a character, and two different keys could end up the
    // same.
    for (QChar c : text) {
        if (c.unicode() > 255) {
            *error
                = QStringLiteral("the key %1 holds a character above code 255").arg(key.describe());
            return false;
        }
    }
    out.append(char(TextKey));
    out.append(char(text.size()));
    out.append(text.toLatin1());
    return true;
}

// Appends the type byte and the payload. On false it has set the error, and appendFrameImpl
// removes the partial frame.
bool putValue(QByteArray &out, const BoxValue &value, QString *error)
{
    switch (value.kind()) {
    case BoxValue::Kind::Null:
        out.append(char(NullType));
        return true;
    case BoxValue::Kind::Integer:
        out.append(char(IntegerType));
        // Integers share the 8-byte double form, so they are exact only up to 2^53 in size. For
        // example, 9007199254740993 is stored as 9007199254740992.
        putDouble(out, double(value.toInteger()));
        return true;
    case BoxValue::Kind::Real:
        out.append(char(RealType));
        putDouble(out, value.toReal());
        return true;
    case BoxValue::Kind::Boolean:
        out.append(char(BooleanType));
        out.append(char(value.toBoolean() ? 1 : 0));
        return true;
    case BoxValue::Kind::Text: {
        const QString text = value.toText();
        // toUtf8 would quietly replace an unpaired surrogate, so the text read back would differ
        // from the one written.
        if (!text.isValidUtf16()) {
            *error = QStringLiteral("the text holds an unpaired surrogate and has no UTF-8 form");
            return false;
        }
        const QByteArray utf8 = text.toUtf8();
        // Guards the narrowing to 32 bits below. A text just under the limit passes here and is
        // still refused by finishFrame, once key, length and checksum are added.
        if (utf8.size() > maxFrameLength) {
            *error = QStringLiteral("the text is too long for a box frame");
            return false;
        }
        out.append(char(TextType));
        putU32(out, quint32(utf8.size()));
        out.append(utf8);
        return true;
    }
    // Lists, maps, dates and the other remaining kinds can be read from a box but not written, so
    // they end here with an error naming the kind.
    default:
        *error = QStringLiteral("a %1 value cannot be written to a box")
                     .arg(BoxValue::kindName(value.kind()));
        return false;
    }
}

// Completes the frame that begins at `start`, whose first four bytes are still a placeholder. The
// added 4 counts the checksum, which is not yet there. With an integer key and a boolean value the
// length is 4 + 5 + 2 + 4 = 15.
bool finishFrame(QByteArray &out, qsizetype start, QString *error)
{
    const qint64 length = qint64(out.size() - start) + 4;
    if (length > maxFrameLength) {
        *error = QStringLiteral("the frame is larger than 4 GiB");
        return false;
    }
    // The length must be filled in before the checksum is taken, because the checksum covers the
    // length field too.
    qToLittleEndian(quint32(length), out.data() + start);
    putU32(out, checksum(QByteArrayView(out).sliced(start)));
    return true;
}

// Shared by both public writers; a null `value` makes a deletion frame. `out` may already hold
// earlier frames, which stay untouched whether this one succeeds or fails.
bool appendFrameImpl(QByteArray &out, const BoxKey &key, const BoxValue *value, QString *error)
{
    // Callers may pass no error string; the helpers then write into this local one and need no
    // null checks.
    QString ignored;
    QString &message = error ? *error : ignored;
    const qsizetype start = out.size();
    putU32(out, 0); // length, filled in below
    // The chain stops at the first failure, so the message is that of the step that failed.
    const bool ok = putKey(out, key, &message) && (!value || putValue(out, *value, &message))
        && finishFrame(out, start, &message);
    if (!ok)
        out.truncate(start);
    return ok;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const uchar *s, qint64 n)
{
    qint64 i = 0;
    while (i < n) {
        const uchar c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        // The range allowed for the second byte, narrowed below for four lead bytes. E0 80 80 is
        // refused because it spells U+0000 in three bytes, and ED A0 80 because it would be the
        // surrogate U+D800.
        uchar low = 0x80, high = 0xBF;
        // C0 and C1 are left out, as they could only start overlong forms of ASCII characters.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The character needs `extra` bytes after position i. With E2 82 as the last two bytes, n
        // - i is 2 and extra is 2, so the cut-off character is refused before anything past the
        // end is read.
        if (n - i <= extra)
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        // From the third byte on, the plain continuation pattern 10xxxxxx is enough, since the
        // second byte has already settled the range.
        for (int k = 2; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// Reads one frame's key and value between `pos` and `limit` (the checksum's offset).
class FrameReader {
public:
    // Keeps the pointer without copying, so the data must outlive the reader. Offsets count from
    // `data`, not from the frame's start.
    FrameReader(const uchar *data, qint64 pos, qint64 limit)
        : d_(data)
        , pos_(pos)
        , limit_(limit)
    {
    }

    qint64 pos() const { return pos_; }
    // Asked right after readKey, this tells a deletion frame from one that carries a value.
    bool atLimit() const { return pos_ == limit_; }
    const QString &error() const { return error_; }

    // On false the error is set and `key` is left as it was. It also reads the keys inside a
    // references value.
    bool readKey(BoxKey &key)
    {
        quint8 kind;
        if (!u8(kind, "the key"))
            return false;
        if (kind == IntegerKey) {
            quint32 number;
            if (!u32(number, "the key"))
                return false;
            key = BoxKey::integer(number);
            return true;
        }
        if (kind == TextKey) {
            quint8 n;
            if (!u8(n, "the key") || !need(n, "the key"))
                return false;
            key = BoxKey::text(QString::fromLatin1(reinterpret_cast<const char *>(d_ + pos_), n));
            pos_ += n;
            return true;
        }
        return fail(QStringLiteral("unknown key kind %1").arg(kind));
    }

    // Decodes one value and leaves the position just behind it. Lists and maps call it again for
    // their elements with depth + 1. Counts are checked against the bytes left before memory is
    // reserved, so a huge count in a short frame fails instead of asking for that much memory.
    bool readValue(BoxValue &value, int depth = 0)
    {
        // Bounds the recursion, which would otherwise go as deep as the data says and could
        // exhaust the stack.
        if (depth > maximumNesting)
            return fail(QStringLiteral("values nested deeper than %1 levels").arg(maximumNesting));
        quint8 type;
        if (!u8(type, "the value"))
            return false;
        switch (type) {
        case NullType:
            value = BoxValue::null();
            return true;
        case IntegerType: {
            qint64 n;
            if (!integer(n))
                return false;
            value = BoxValue::integer(n);
            return true;
        }
        case RealType: {
            double x;
            if (!f64(x, "the value"))
                return false;
            value = BoxValue::real(x);
            return true;
        }
        case BooleanType: {
            quint8 b;
            if (!u8(b, "the value"))
                return false;
            value = BoxValue::boolean(b != 0);
            return true;
        }
        case TextType: {
            QString text;
            if (!utf8Text(text))
                return false;
            value = BoxValue::text(std::move(text));
            return true;
        }
        case BytesType: {
            quint32 count;
            if (!u32(count, "the value") || !need(count, "the value"))
                return false;
            value = BoxValue::bytes(QByteArray(reinterpret_cast<const char *>(d_ + pos_), count));
            pos_ += count;
            return true;
        }
        case IntegerListType: {
            quint32 count;
            // The count is widened before multiplying. In 32 bits 536870912 x 8 would wrap to 0
            // and pass the check with no data behind it.
            if (!u32(count, "the value") || !need(qint64(count) * 8, "the value"))
                return false;
            QList<qint64> numbers;
            numbers.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                qint64 n;
                if (!integer(n))
                    return false;
                numbers.append(n);
            }
            value = BoxValue::integerList(numbers);
            return true;
        }
        case RealListType: {
            quint32 count;
            if (!u32(count, "the value") || !need(qint64(count) * 8, "the value"))
                return false;
            QList<double> numbers;
            numbers.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                double x;
                if (!f64(x, "the value"))
                    return false;
                numbers.append(x);
            }
            value = BoxValue::realList(numbers);
            return true;
        }
        case BooleanListType: {
            quint32 count;
            if (!u32(count, "the value") || !need(count, "the value"))
                return false;
            QList<bool> flags;
            flags.reserve(count);
            // Indexes directly because the check above has already covered one byte for each flag.
            for (quint32 i = 0; i < count; ++i)
                flags.append(d_[pos_++] != 0);
            value = BoxValue::booleanList(flags);
            return true;
        }
        case TextListType: {
            quint32 count;
            // Each element takes at least its 4-byte count.
            if (!u32(count, "the value") || !need(qint64(count) * 4, "the value"))
                return false;
            QStringList texts;
            texts.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                QString text;
                if (!utf8Text(text))
                    return false;
                texts.append(text);
            }
            value = BoxValue::textList(texts);
            return true;
        }
        case ListType: {
            quint32 count;
            // Each element takes at least its type byte.
            if (!u32(count, "the value") || !need(count, "the value"))
                return false;
            QList<BoxValue> items;
            items.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                BoxValue item;
                if (!readValue(item, depth + 1))
                    return false;
                items.append(item);
            }
            value = BoxValue::list(items);
            return true;
        }
        case MapType: {
            quint32 count;
            // A pair takes at least two bytes, one type byte for the key and one for the item.
            if (!u32(count, "the value") || !need(qint64(count) * 2, "the value"))
                return false;
            BoxValue::MapPairs pairs;
            pairs.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                BoxValue key, item;
                // Key and item are full values of their own, so a map's key may have another type
                // than text or integer. They are stored alternately, key first.
                if (!readValue(key, depth + 1) || !readValue(item, depth + 1))
                    return false;
                pairs.append({key, item});
            }
            value = BoxValue::map(pairs);
            return true;
        }
        case ReferencesType: {
            quint32 count;
            quint8 n;
            // The key count comes before the box name's length and text, although the keys
            // themselves follow the name.
            if (!u32(count, "the value") || !u8(n, "the value") || !need(n, "the value"))
                return false;
            const QString boxName
                = QString::fromLatin1(reinterpret_cast<const char *>(d_ + pos_), n);
            pos_ += n;
            // Each key takes at least two bytes.
            if (!need(qint64(count) * 2, "the value"))
                return false;
            QList<BoxKey> keys;
            keys.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                BoxKey key;
                if (!readKey(key))
                    return false;
                keys.append(key);
            }
            value = BoxValue::references(boxName, keys);
            return true;
        }
        case LocalDateTimeType: {
            qint64 ms;
            if (!integer(ms))
                return false;
            // This form carries no zone flag, so the moment is presented in local time;
            // DateTimeType below has a flag for it.
            value = BoxValue::dateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime));
            return true;
        }
        case BigIntegerType: {
            quint8 n;
            if (!u8(n, "the value") || !need(n, "the value"))
                return false;
            const QByteArray digits(reinterpret_cast<const char *>(d_ + pos_), n);
            pos_ += n;
            // The number is stored as ASCII digits with an optional leading minus. "-12" passes;
            // an empty text, a lone "-" and "+5" are refused, the first two because no digit
            // follows position `first`.
            const qsizetype first = digits.startsWith('-') ? 1 : 0;
            bool decimal = digits.size() > first;
            for (qsizetype i = first; i < digits.size(); ++i)
                decimal = decimal && digits[i] >= '0' && digits[i] <= '9';
            if (!decimal)
                return fail(QStringLiteral("a big integer that is not a decimal number"));
            value = BoxValue::bigInteger(QString::fromLatin1(digits));
            return true;
        }
        case DateTimeType: {
            qint64 ms;
            quint8 utc;
            if (!integer(ms) || !u8(utc, "the value"))
                return false;
            // The milliseconds denote the same moment either way; the flag only picks whether it
            // is presented in UTC or local time.
            value = BoxValue::dateTime(
                QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime));
            return true;
        }
        default:
            // An unknown type has an unknown length, so there is no way to step over it and the
            // frame is given up.
            return fail(QStringLiteral("unknown value type %1").arg(type));
        }
    }

private:
    // Returns false so that a caller can record the message and leave in one statement.
    bool fail(const QString &message)
    {
        error_ = message;
        return false;
    }

    // Checks that n more bytes lie before the checksum, without moving the position. It compares
    // against the difference rather than adding n to the position, so a large n cannot overflow.
    bool need(qint64 n, const char *what)
    {
        if (limit_ - pos_ >= n)
            return true;
        return fail(QStringLiteral("%1 runs past the checksum").arg(QLatin1String(what)));
    }

    bool u8(quint8 &out, const char *what)
    {
        if (!need(1, what))
            return false;
        out = d_[pos_++];
        return true;
    }

    bool u32(quint32 &out, const char *what)
    {
        if (!need(4, what))
            return false;
        out = qFromLittleEndian<quint32>(d_ + pos_);
        pos_ += 4;
        return true;
    }

    bool f64(double &out, const char *what)
    {
        if (!need(8, what))
            return false;
        const quint64 bits = qFromLittleEndian<quint64>(d_ + pos_);
        std::memcpy(&out, &bits, sizeof out);
        pos_ += 8;
        return true;
    }

    // An integer is stored as the nearest double and read back truncated toward zero; values
    // beyond the 64-bit range saturate.
    bool integer(qint64 &out)
    {
        double x;
        if (!f64(x, "the value"))
            return false;
        // Infinity and NaN have no integer value, and converting them would be undefined
        // behaviour.
        if (!std::isfinite(x))
            return fail(QStringLiteral("an integer that is not a finite number"));
        x = std::trunc(x);
        // 2^63 is exact as a double, whereas the largest qint64 is not and would round up to it.
        // Hence >= at the top and a strict < at the bottom: -2^63 itself fits and goes through the
        // plain conversion.
        constexpr double twoTo63 = 9223372036854775808.0;
        if (x >= twoTo63)
            out = std::numeric_limits<qint64>::max();
        else if (x < -twoTo63)
            out = std::numeric_limits<qint64>::min();
        else
            out = qint64(x);
        return true;
    }

    // Reads a 4-byte count in bytes, not characters, and then the text. Validation comes before
    // decoding because fromUtf8 replaces bad bytes instead of reporting them.
    bool utf8Text(QString &out)
    {
        quint32 count;
        if (!u32(count, "the value") || !need(count, "the value"))
            return false;
        if (!isValidUtf8(d_ + pos_, count))
            return fail(QStringLiteral("a text that is not valid UTF-8"));
        const char *text = reinterpret_cast<const char *>(d_ + pos_);
        // fromUtf8 drops a leading byte order mark, but it is part of the stored text.
        if (count >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
            out = QChar(0xFEFF) + QString::fromUtf8(text + 3, count - 3);
        else
            out = QString::fromUtf8(text, count);
        pos_ += count;
        return true;
    }

    const uchar *d_;
    qint64 pos_;
    qint64 limit_;
    QString error_;
};

} // namespace

// The CRC-32 of the bytes as zlib computes it; an empty input gives 0. Writer and reader both rely
// on it, so a change here would make existing frames fail as damaged.
quint32 checksum(QByteArrayView bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto *p = reinterpret_cast<const Bytef *>(bytes.data());
    qint64 left = bytes.size();
    // zlib takes a 32-bit length; feed larger inputs in pieces.
    while (left > 0) {
        // At most 1 GiB at a time: 2.5 GiB goes in as 1, 1 and 0.5. Each call continues from the
        // previous result, so the split does not alter the checksum.
        const uInt chunk = uInt(std::min<qint64>(left, 1 << 30));
        crc = crc32(crc, p, chunk);
        p += chunk;
        left -= chunk;
    }
    return quint32(crc);
}

// Appends a frame that sets `key` to `value`. On false `out` has its earlier length again, and
// `error`, which may be null, tells why.
bool appendFrame(QByteArray &out, const BoxKey &key, const BoxValue &value, QString *error)
{
    return appendFrameImpl(out, key, &value, error);
}

bool appendDeletionFrame(QByteArray &out, const BoxKey &key, QString *error)
{
    return appendFrameImpl(out, key, nullptr, error);
}

// Hands the frames to `onFrame` in stored order. `base` is the offset of `data` within the whole
// file and is added to reported offsets: with base 1000, a frame at position 15 is reported at
// 1015. Frames handed over before a failure are not taken back.
ReadResult readFrames(
    QByteArrayView data, const std::function<void(Frame &&)> &onFrame, qint64 base)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    const qint64 size = data.size();
    qint64 pos = 0;
    // Captures `pos` by reference, so the result names the start of the frame being read at that
    // time. This is also where the good frames end. `endsInside` is set when the data stops before
    // the frame does.
    auto stop = [&pos, base](ReadEnd end, const QString &why, bool endsInside = false) {
        return ReadResult {end, base + pos,
            QStringLiteral("%1 in the frame at offset %2").arg(why).arg(base + pos), endsInside};
    };
    while (pos < size) {
        const qint64 remaining = size - pos;
        if (remaining < 4)
            return stop(ReadEnd::DamagedEnd, QStringLiteral("the file ends"), true);
        const qint64 length = qFromLittleEndian<quint32>(bytes + pos);
        // Must come before the length is used: a length of 0 would place the checksum four bytes
        // before the frame.
        if (length < minimumFrameLength)
            return stop(ReadEnd::DamagedEnd, QStringLiteral("a length field of %1").arg(length));
        if (remaining < length)
            return stop(ReadEnd::DamagedEnd, QStringLiteral("the file ends"), true);
        const qint64 checksumAt = pos + length - 4;
        const quint32 stored = qFromLittleEndian<quint32>(bytes + checksumAt);
        // The checksum is verified before decoding. A frame that passes and still cannot be
        // decoded is therefore reported as Unreadable, not as a damaged end.
        if (checksum(data.sliced(pos, length - 4)) != stored)
            return stop(ReadEnd::DamagedEnd, QStringLiteral("a checksum mismatch"));

        Frame frame;
        frame.offset = base + pos;
        frame.length = length;
        // Skips the length field and stops at the checksum, so a wrong count inside the frame
        // cannot reach into the next one.
        FrameReader reader(bytes, pos + 4, checksumAt);
        if (!reader.readKey(frame.key))
            return stop(ReadEnd::Unreadable, reader.error());
        frame.deletion = reader.atLimit();
        // Bytes between the value and the checksum are skipped.
        if (!frame.deletion && !reader.readValue(frame.value))
            return stop(ReadEnd::Unreadable, reader.error());
        // Called only once the frame is completely decoded; the frame is moved, so it must not be
        // used afterwards.
        onFrame(std::move(frame));
        pos += length;
    }
    return ReadResult {ReadEnd::Complete, base + pos, QString()};
}

// Builds the final state of a box from its frames. If reading stops early, the entries gathered up
// to that point are returned along with the result that tells where and why.
Contents readContents(QByteArrayView data)
{
    Contents contents;
    contents.result = readFrames(data, [&contents](Frame &&frame) {
        if (frame.deletion) {
            // A deletion counts the value it removes, not itself, and one for a key not held
            // changes nothing. Setting key 5 twice and then deleting it leaves no entry and a
            // superseded count of 2.
            if (contents.entries.remove(frame.key))
                ++contents.superseded;
            return;
        }
        auto it = contents.entries.find(frame.key);
        if (it != contents.entries.end()) {
            ++contents.superseded;
            *it = std::move(frame.value);
        } else {
            contents.entries.insert(frame.key, std::move(frame.value));
        }
    });
    return contents;
}

} // namespace BoxFormat
