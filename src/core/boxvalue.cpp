/*
 * Makes, reads, compares and describes the keys and values of a box. A value pairs a kind with a
 * variant: the factories set the two together, and the readers check the kind before they use the
 * variant, because some kinds share one storage type. Lists, maps and references keep their parts
 * in a constant Composite held by a shared pointer, so copying such a value copies the pointer and
 * not the parts. Comparing and describing go down into nested values by calling themselves.
 */
#include "core/boxvalue.h"

#include <QLocale>
#include <QTimeZone>

BoxKey BoxKey::integer(quint32 number)
{
    BoxKey key;
    key.integer_ = true;
    key.number_ = number;
    return key;
}

BoxKey BoxKey::text(const QString &text)
{
    BoxKey key;
    key.text_ = text;
    return key;
}

BoxKey BoxKey::text(QString &&text)
{
    BoxKey key;
    key.text_ = std::move(text);
    return key;
}

bool BoxKey::operator==(const BoxKey &other) const
{
    // The sort of key counts before its content: integer 7 and text "7" are two different keys and
    // can stand side by side in one box.
    if (integer_ != other.integer_)
        return false;
    return integer_ ? number_ == other.number_ : text_ == other.text_;
}

QString BoxKey::describe() const
{
    return integer_ ? QString::number(number_) : u'"' + text_ + u'"';
}

size_t qHash(const BoxKey &key, size_t seed) noexcept
{
    // Hashes the same field that operator== compares, so equal keys hash alike. The leading 1 or 0
    // mixes the sort of key into the hash.
    return key.isInteger() ? qHashMulti(seed, 1, key.toInteger())
                           : qHashMulti(seed, 0, key.toText());
}

BoxValue::BoxValue() = default;

BoxValue BoxValue::null()
{
    return BoxValue();
}

BoxValue BoxValue::integer(qint64 number)
{
    // The type of the argument picks the variant's alternative, and it has to be the one that
    // toInteger asks for; the same holds for the other factories.
    return BoxValue(Kind::Integer, number);
}

BoxValue BoxValue::real(double number)
{
    return BoxValue(Kind::Real, number);
}

BoxValue BoxValue::boolean(bool flag)
{
    return BoxValue(Kind::Boolean, flag);
}

BoxValue BoxValue::text(const QString &text)
{
    return BoxValue(Kind::Text, text);
}

BoxValue BoxValue::text(QString &&text)
{
    return BoxValue(Kind::Text, std::move(text));
}

BoxValue BoxValue::bytes(const QByteArray &bytes)
{
    return BoxValue(Kind::Bytes, bytes);
}

BoxValue BoxValue::integerList(const QList<qint64> &numbers)
{
    return BoxValue(Kind::IntegerList, numbers);
}

BoxValue BoxValue::realList(const QList<double> &numbers)
{
    return BoxValue(Kind::RealList, numbers);
}

BoxValue BoxValue::booleanList(const QList<bool> &flags)
{
    return BoxValue(Kind::BooleanList, flags);
}

BoxValue BoxValue::textList(const QStringList &texts)
{
    return BoxValue(Kind::TextList, texts);
}

BoxValue BoxValue::list(const QList<BoxValue> &items)
{
    // The parts a kind does not use stay empty. operator== relies on this, as it compares all four
    // parts whatever the kind.
    auto composite = std::make_shared<Composite>();
    composite->items = items;
    // From here on the parts can be reached only as const, so copies of the value can share them
    // without one changing another.
    return BoxValue(Kind::List, std::shared_ptr<const Composite>(std::move(composite)));
}

BoxValue BoxValue::map(const MapPairs &pairs)
{
    auto composite = std::make_shared<Composite>();
    composite->pairs = pairs;
    return BoxValue(Kind::Map, std::shared_ptr<const Composite>(std::move(composite)));
}

BoxValue BoxValue::references(const QString &boxName, const QList<BoxKey> &keys)
{
    auto composite = std::make_shared<Composite>();
    composite->boxName = boxName;
    composite->keys = keys;
    return BoxValue(Kind::References, std::shared_ptr<const Composite>(std::move(composite)));
}

BoxValue BoxValue::dateTime(const QDateTime &dateTime)
{
    return BoxValue(Kind::DateTime, dateTime);
}

BoxValue BoxValue::bigInteger(const QString &digits)
{
    // Stored as a QString, just like a text; only the kind tells the two apart. The digits are not
    // checked here.
    return BoxValue(Kind::BigInteger, digits);
}

bool BoxValue::isWritable() const
{
    switch (kind_) {
    case Kind::Null:
    case Kind::Integer:
    case Kind::Real:
    case Kind::Boolean:
    case Kind::Text:
        return true;
    // A kind added later lands here too, and so counts as not writable until it is listed above.
    default:
        return false;
    }
}

namespace {

// Copies the stored T out, or gives T(), which is 0, false or empty. The kind check in `matches`
// is needed besides the type check: without it, toText would answer the digits of a big integer,
// which is a QString as well.
template <typename T> T valueOr(const auto &storage, bool matches)
{
    if (!matches)
        return T();
    const T *value = std::get_if<T>(&storage);
    return value ? *value : T();
}

} // namespace

// Null for the kinds that have no composite. The pointer is borrowed: it holds only as long as
// this value or a copy sharing the parts does.
const BoxValue::Composite *BoxValue::composite() const
{
    const auto *shared = std::get_if<std::shared_ptr<const Composite>>(&data_);
    return shared ? shared->get() : nullptr;
}

qint64 BoxValue::toInteger() const
{
    return valueOr<qint64>(data_, kind_ == Kind::Integer);
}

double BoxValue::toReal() const
{
    return valueOr<double>(data_, kind_ == Kind::Real);
}

bool BoxValue::toBoolean() const
{
    return valueOr<bool>(data_, kind_ == Kind::Boolean);
}

QString BoxValue::toText() const
{
    return valueOr<QString>(data_, kind_ == Kind::Text);
}

QByteArray BoxValue::toBytes() const
{
    return valueOr<QByteArray>(data_, kind_ == Kind::Bytes);
}

QList<qint64> BoxValue::toIntegerList() const
{
    return valueOr<QList<qint64>>(data_, kind_ == Kind::IntegerList);
}

QList<double> BoxValue::toRealList() const
{
    return valueOr<QList<double>>(data_, kind_ == Kind::RealList);
}

QList<bool> BoxValue::toBooleanList() const
{
    return valueOr<QList<bool>>(data_, kind_ == Kind::BooleanList);
}

QStringList BoxValue::toTextList() const
{
    return valueOr<QStringList>(data_, kind_ == Kind::TextList);
}

QList<BoxValue> BoxValue::toList() const
{
    // Relies on list() having set a composite for this kind. A value that was moved from keeps its
    // kind but not its composite, so it must not be read.
    return kind_ == Kind::List ? composite()->items : QList<BoxValue>();
}

BoxValue::MapPairs BoxValue::toMap() const
{
    return kind_ == Kind::Map ? composite()->pairs : MapPairs();
}

QString BoxValue::referencedBox() const
{
    return kind_ == Kind::References ? composite()->boxName : QString();
}

QList<BoxKey> BoxValue::referencedKeys() const
{
    return kind_ == Kind::References ? composite()->keys : QList<BoxKey>();
}

QDateTime BoxValue::toDateTime() const
{
    return valueOr<QDateTime>(data_, kind_ == Kind::DateTime);
}

QString BoxValue::toBigInteger() const
{
    return valueOr<QString>(data_, kind_ == Kind::BigInteger);
}

bool BoxValue::operator==(const BoxValue &other) const
{
    // Values of different kinds are never equal, even when they look the same: integer 1 differs
    // from real 1, and text "12" from big integer "12".
    if (kind_ != other.kind_)
        return false;
    const Composite *mine = composite();
    const Composite *theirs = other.composite();
    // Compares the parts themselves. The variant's own comparison would compare the shared
    // pointers, and two equal lists built separately would then differ. Order counts, also for the
    // pairs of a map.
    if (mine || theirs) {
        return mine && theirs && mine->items == theirs->items && mine->pairs == theirs->pairs
            && mine->boxName == theirs->boxName && mine->keys == theirs->keys;
    }
    if (kind_ == Kind::DateTime) {
        // Equal instants that were read as local and as UTC time are still different values.
        const QDateTime a = toDateTime(), b = other.toDateTime();
        return a == b && a.timeSpec() == b.timeSpec();
    }
    // Reals follow the rules of double: a NaN is unequal even to itself, and 0.0 equals -0.0.
    return data_ == other.data_;
}

QString BoxValue::kindName(Kind kind)
{
    // There is no default label, so that a compiler can warn when a new kind has no name here.
    switch (kind) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Integer:
        return QStringLiteral("integer");
    case Kind::Real:
        return QStringLiteral("floating-point number");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Bytes:
        return QStringLiteral("byte list");
    case Kind::IntegerList:
        return QStringLiteral("integer list");
    case Kind::RealList:
        return QStringLiteral("floating-point list");
    case Kind::BooleanList:
        return QStringLiteral("boolean list");
    case Kind::TextList:
        return QStringLiteral("text list");
    case Kind::List:
        return QStringLiteral("list");
    case Kind::Map:
        return QStringLiteral("map");
    case Kind::References:
        return QStringLiteral("references");
    case Kind::DateTime:
        return QStringLiteral("date-time");
    case Kind::BigInteger:
        return QStringLiteral("big integer");
    }
    return QString();
}

namespace {

// Escapes quotes, backslashes and codes below 0x20, which keeps the description on one line: a
// line feed between a and b gives "a\x0ab".
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

QString realText(double number)
{
    // 17 significant digits tell any two different finite doubles apart, at the price of longer
    // text: 0.1 shows as 0.10000000000000001.
    return QString::number(number, 'g', 17);
}

// `text` turns one item into its text. An empty list gives [].
template <typename T, typename F> QString joined(const QList<T> &items, F text)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const T &item : items)
        parts << text(item);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

} // namespace

QString BoxValue::describe() const
{
    const QString name = kindName(kind_);
    switch (kind_) {
    case Kind::Null:
        return name;
    case Kind::Integer:
        return name + u' ' + QString::number(toInteger());
    case Kind::Real:
        return name + u' ' + realText(toReal());
    case Kind::Boolean:
        return name + u' ' + (toBoolean() ? QStringLiteral("true") : QStringLiteral("false"));
    case Kind::Text:
        return name + u' ' + quoted(toText());
    case Kind::Bytes:
        // Two hex digits for each byte, parted by spaces: the bytes 1 and 255 give "01 ff".
        return name + u' ' + QString::fromLatin1(toBytes().toHex(' '));
    case Kind::IntegerList:
        return name + u' ' + joined(toIntegerList(), [](qint64 n) { return QString::number(n); });
    case Kind::RealList:
        return name + u' ' + joined(toRealList(), realText);
    case Kind::BooleanList:
        return name + u' ' + joined(toBooleanList(), [](bool b) {
            return b ? QStringLiteral("true") : QStringLiteral("false");
        });
    case Kind::TextList:
        return name + u' ' + joined(toTextList(), quoted);
    case Kind::List:
        return name + u' ' + joined(toList(), [](const BoxValue &v) { return v.describe(); });
    case Kind::Map:
        return name + u' ' + joined(toMap(), [](const QPair<BoxValue, BoxValue> &p) {
            // A pair of text "a" and integer 1 reads `text "a": integer 1`.
            return p.first.describe() + QStringLiteral(": ") + p.second.describe();
        });
    case Kind::References:
        return name + QStringLiteral(" to ") + quoted(referencedBox()) + u' '
            + joined(referencedKeys(), [](const BoxKey &k) { return k.describe(); });
    case Kind::DateTime: {
        const QDateTime dt = toDateTime();
        // In this format a UTC time ends in Z while a local one carries no offset, so the suffix
        // shows the difference that operator== makes.
        return name + u' ' + dt.toString(Qt::ISODateWithMs)
            + (dt.timeSpec() == Qt::UTC ? QString() : QStringLiteral(" (local)"));
    }
    case Kind::BigInteger:
        return name + u' ' + toBigInteger();
    }
    return name;
}
