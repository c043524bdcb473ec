#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

// The key of a box entry: an unsigned 32-bit integer or a text of at most 255 characters, each
// with a code from 0 to 255. The program only uses text keys; integer keys can still come from a
// file and are kept like any other entry.
class BoxKey {
public:
    BoxKey() = default;
    static BoxKey integer(quint32 number);
    static BoxKey text(const QString &text);
    static BoxKey text(QString &&text);

    bool isInteger() const { return integer_; }
    bool isText() const { return !integer_; }
    quint32 toInteger() const { return number_; }
    QString toText() const { return text_; }

    bool operator==(const BoxKey &other) const;
    bool operator!=(const BoxKey &other) const { return !(*this == other); }

    // The key as a person reads it: a text key in double quotes, an integer key as its number.
    QString describe() const;

private:
    bool integer_ = false;
    quint32 number_ = 0;
    QString text_;
};

size_t qHash(const BoxKey &key, size_t seed = 0) noexcept;

// One value of a box. Null, integer, floating-point number, boolean and text can be written; the
// other kinds (byte list, typed lists, mixed list, map, references to another box's entries,
// date-times and big integers) are only ever read from a file: a put of one of them fails and is
// rolled back.
class BoxValue {
public:
    enum class Kind {
        Null,
        Integer,
        Real,
        Boolean,
        Text,
        Bytes,
        IntegerList,
        RealList,
        BooleanList,
        TextList,
        List,
        Map,
        References,
        DateTime,
        BigInteger,
    };
    using MapPairs = QList<QPair<BoxValue, BoxValue>>;

    BoxValue(); // null
    static BoxValue null();
    static BoxValue integer(qint64 number);
    static BoxValue real(double number);
    static BoxValue boolean(bool flag);
    static BoxValue text(const QString &text);
    static BoxValue text(QString &&text);
    static BoxValue bytes(const QByteArray &bytes);
    static BoxValue integerList(const QList<qint64> &numbers);
    static BoxValue realList(const QList<double> &numbers);
    static BoxValue booleanList(const QList<bool> &flags);
    static BoxValue textList(const QStringList &texts);
    static BoxValue list(const QList<BoxValue> &items);
    // A map's pairs in the order the file holds them.
    static BoxValue map(const MapPairs &pairs);
    static BoxValue references(const QString &boxName, const QList<BoxKey> &keys);
    static BoxValue dateTime(const QDateTime &dateTime);
    // The decimal text of the number: ASCII digits with a leading "-" for negatives.
    static BoxValue bigInteger(const QString &digits);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isReal() const { return kind_ == Kind::Real; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isText() const { return kind_ == Kind::Text; }
    // Null, integer, floating-point number, boolean and text: the kinds a put can write.
    bool isWritable() const;

    // Each gives its kind's value, or an empty/zero value for any other kind.
    qint64 toInteger() const;
    double toReal() const;
    bool toBoolean() const;
    QString toText() const;
    QByteArray toBytes() const;
    QList<qint64> toIntegerList() const;
    QList<double> toRealList() const;
    QList<bool> toBooleanList() const;
    QStringList toTextList() const;
    QList<BoxValue> toList() const;
    MapPairs toMap() const;
    QString referencedBox() const;
    QList<BoxKey> referencedKeys() const;
    QDateTime toDateTime() const;
    QString toBigInteger() const;

    bool operator==(const BoxValue &other) const;
    bool operator!=(const BoxValue &other) const { return !(*this == other); }

    // A one-line description for people (the inspection tool, test failure messages), e.g.
    // `integer 2`, `text "abc"`, `list [integer 1, null]`.
    QString describe() const;
    static QString kindName(Kind kind);

private:
    struct Composite;
    using Storage
        = std::variant<std::monostate, qint64, double, bool, QString, QByteArray, QList<qint64>,
            QList<double>, QList<bool>, QStringList, QDateTime, std::shared_ptr<const Composite>>;

    BoxValue(Kind kind, Storage data)
        : kind_(kind)
        , data_(std::move(data))
    {
    }
    const Composite *composite() const;

    Kind kind_ = Kind::Null;
    Storage data_;
};

// The parts of the nested kinds (mixed list, map, references), shared between copies.
struct BoxValue::Composite {
    QList<BoxValue> items;
    MapPairs pairs;
    QString boxName;
    QList<BoxKey> keys;
};
