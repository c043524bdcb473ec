#pragma once

// The streaming side of core/record.h: a reply text read once, front to back, by nlohmann's SAX
// parser, each event handed to the frame of the value it belongs to. A record's frame finds the
// field of a key in its table and lets the field's streamer take the value; the streamer writes
// it into a compact slot (integers and numbers as they are, texts as numbers into the decode's
// text store). Include core/record.h, not this file.

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace record {

template <Record T> class List;

namespace detail {

// ---- The texts of one decode ----------------------------------------------------------------

// Every distinct text of a reply, stored once as UTF-8 in one block; a text is known by its number
// (1, 2, ...). While a reply is decoded a lookup table finds the number of a text seen before;
// seal() drops it once the decode is over.
class TextStore {
public:
    TextStore();

    // The number of `utf8`, stored now if it is new. Throws DecodeError past 4 GiB of text.
    quint32 intern(std::string_view utf8);
    // A new QString of text `id`.
    QString text(quint32 id) const;
    std::string_view bytes(quint32 id) const
    {
        const Span &s = spans_[id];
        return {bytes_.data() + s.offset, s.length};
    }
    // How many numbers have been given out, plus one (number 0 is never used).
    qsizetype size() const { return qsizetype(spans_.size()); }
    // The decode is over: the lookup table and spare room go.
    void seal();
    // Bytes held (for the benchmarks).
    qsizetype bytesHeld() const;

private:
    struct Span {
        quint32 offset;
        quint32 length;
    };
    struct Slot {
        quint32 id; // 0: empty
        quint32 hash;
    };
    void grow();

    std::string bytes_;
    std::vector<Span> spans_;
    std::vector<Slot> lookup_;
};

// ---- Events -----------------------------------------------------------------------------------

// One scalar JSON value as the parser reports it.
struct Value {
    enum Type : quint8 { Null, Boolean, Integer, Unsigned, Float, Text };
    Type type = Null;
    bool boolean = false;
    qint64 integer = 0;
    quint64 unsignedInteger = 0;
    double number = 0;
    std::string_view text;

    // The JSON type's name as nlohmann's type_name() gives it ("number", "string", ...).
    const char *typeName() const;
    Json toJson() const;
};

// The reasons, worded as the strict readers of core/json.h word them.
[[noreturn]] void wrongType(std::string_view key, std::string_view expected, std::string_view got);
[[noreturn]] void missing(std::string_view key);
[[noreturn]] void notADate(std::string_view key, std::string_view text);
[[noreturn]] void notAnObjectElement(std::string_view key);

class Decoder;

// The receiver of the events of one JSON object or array (or of the top level). A frame that
// starts a nested value pushes the frame that takes it; the decoder pops a frame when its object
// or array ends and calls its end(), and a frame that has produced a value calls childEnded() of
// the frame under it.
class Frame {
public:
    virtual ~Frame() = default;
    virtual void key(Decoder &, std::string_view) { }
    virtual void value(Decoder &, const Value &) = 0;
    // A value that is an object (or an array) starts: push the frame that takes it.
    virtual void begin(Decoder &, bool object) = 0;
    // This frame's own object or array has ended.
    virtual void end(Decoder &) { }
    virtual void childEnded(Decoder &, Frame &) { }
};

class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // Reads `text` through the frames, starting with `root`. False when the text is not JSON.
    bool parse(const QByteArray &text, Frame &root);

    void push(Frame *frame) { stack_.push_back(frame); }
    Frame *pop()
    {
        Frame *f = stack_.back();
        stack_.pop_back();
        return f;
    }
    Frame &top() { return *stack_.back(); }

    // The value that starts is read and dropped.
    void skip();
    // The value that starts (an object or an array) is built into *target; when it ends the frame
    // under it gets childEnded().
    void buildJson(Json *target, bool object);

    TextStore &texts() { return texts_; }
    TextStore takeTexts();

    // Element `index` of the `count` elements of the list under `list` (a ListReply field) was
    // left out. Said on the console by writeNotes(), once the whole reply has been read: a record
    // that fails, or a reply that does, takes its lists' notes with it (dropNotesFrom).
    void noteSkipped(std::string_view list, qsizetype index, qsizetype count, std::string reason)
    {
        notes_.push_back({std::string(list), index, count, std::move(reason)});
    }
    std::size_t notesTaken() const { return notes_.size(); }
    void dropNotesFrom(std::size_t mark) { notes_.resize(std::min(mark, notes_.size())); }
    void writeNotes() const;
    // The QString of text `id`, made once per decode: equal texts share one string.
    const QString &shared(quint32 id);

private:
    std::vector<Frame *> stack_;
    std::unique_ptr<Frame> skip_;
    std::unique_ptr<Frame> json_;
    TextStore texts_;
    std::vector<QString> made_;
    struct Note {
        std::string list;
        qsizetype index = 0;
        qsizetype count = 0;
        std::string reason;
    };
    std::vector<Note> notes_;
};

// Where the texts come from when a record is made from its row.
struct SharedTexts {
    Decoder &decoder;
    QString operator()(quint32 id) const { return decoder.shared(id); }
};
struct StoredTexts {
    const TextStore &store;
    QString operator()(quint32 id) const { return store.text(id); }
};

// ---- Streamers: one per kind --------------------------------------------------------------------
//
// A streamer says how a member of a kind is kept in a row (its Slot) and how it takes each event:
//   value(slot, present, value, decoder, key)            a scalar value (null included)
//   begin(slot, present, object, decoder, child, scratch, key)
//                                                        an object or array starts: push a frame
//   childEnded(slot, present, child, decoder, scratch, key)   that frame has ended
//   absent(slot, present, key)                           the key never came
//   make(slot, present, texts) -> M                      the member, from the slot
//   pack(member, present, store) -> Slot                 the slot, from a member
// Each throws DecodeError (with the strict readers' reason) when the value breaks the rule.
// `present` says whether an optional value is there.

// Any kind of its own (read/write over a JSON object): the value is built as JSON and read by
// the kind's read(), exactly as fromJson would.
template <class K, class M> struct Streamer {
    using Slot = M;
    static void value(Slot &s, bool &, const Value &v, Decoder &, std::string_view key)
    {
        Json object = Json::object();
        object.emplace(std::string(key), v.toJson());
        s = K::read(object, key);
    }
    static void begin(Slot &, bool &, bool object, Decoder &d, std::unique_ptr<Frame> &,
        Json &scratch, std::string_view)
    {
        d.buildJson(&scratch, object);
    }
    static void childEnded(Slot &s, bool &, Frame &, Decoder &, Json &scratch, std::string_view key)
    {
        Json object = Json::object();
        object.emplace(std::string(key), std::move(scratch));
        s = K::read(object, key);
    }
    static void absent(Slot &s, bool &, std::string_view key) { s = K::read(Json::object(), key); }
    template <class Texts> static M make(const Slot &s, bool, const Texts &) { return s; }
    static Slot pack(const M &m, bool &, TextStore &) { return m; }
};

// The scalar kinds share one shape; `Rule` says which events give a value.
template <class Rule, bool Required> struct ScalarStreamer {
    using Slot = typename Rule::Slot;
    using M = typename Rule::template Member<Required>;
    static void value(Slot &s, bool &present, const Value &v, Decoder &d, std::string_view key)
    {
        if (v.type == Value::Null) {
            if constexpr (Required)
                missing(key);
            present = false;
            return;
        }
        s = Rule::take(v, d, key);
        present = true;
    }
    static void begin(Slot &, bool &, bool object, Decoder &, std::unique_ptr<Frame> &, Json &,
        std::string_view key)
    {
        wrongType(key, Rule::expected, object ? "object" : "array");
    }
    static void childEnded(Slot &, bool &, Frame &, Decoder &, Json &, std::string_view) { }
    static void absent(Slot &, bool &present, std::string_view key)
    {
        if constexpr (Required)
            missing(key);
        present = false;
    }
    template <class Texts> static M make(const Slot &s, bool present, const Texts &texts)
    {
        if constexpr (Required)
            return Rule::make(s, texts);
        else
            return present ? M(Rule::make(s, texts)) : std::nullopt;
    }
    static Slot pack(const M &m, bool &present, TextStore &store)
    {
        if constexpr (Required) {
            present = true;
            return Rule::pack(m, store);
        } else {
            present = m.has_value();
            return m ? Rule::pack(*m, store) : Slot {};
        }
    }
};

template <class V> struct RuleBase {
    template <bool Required> using Member = std::conditional_t<Required, V, std::optional<V>>;
    template <class Texts> static V make(const V &s, const Texts &) { return s; }
    static V pack(const V &v, TextStore &) { return v; }
};

struct IntegerRule : RuleBase<qint64> {
    using Slot = qint64;
    static constexpr const char *expected = "an integer";
    static qint64 take(const Value &v, Decoder &, std::string_view key)
    {
        if (v.type == Value::Integer)
            return v.integer;
        if (v.type == Value::Unsigned) {
            if (v.unsignedInteger > quint64(std::numeric_limits<qint64>::max()))
                wrongType(key, "an integer in range", "number");
            return qint64(v.unsignedInteger);
        }
        wrongType(key, expected, v.typeName());
    }
};

struct NumberRule : RuleBase<double> {
    using Slot = double;
    static constexpr const char *expected = "a number";
    static double take(const Value &v, Decoder &, std::string_view key)
    {
        switch (v.type) {
        case Value::Integer:
            return double(v.integer);
        case Value::Unsigned:
            return double(v.unsignedInteger);
        case Value::Float:
            return v.number;
        default:
            wrongType(key, expected, v.typeName());
        }
    }
};

struct BooleanRule : RuleBase<bool> {
    using Slot = bool;
    static constexpr const char *expected = "true or false";
    static bool take(const Value &v, Decoder &, std::string_view key)
    {
        if (v.type != Value::Boolean)
            wrongType(key, expected, v.typeName());
        return v.boolean;
    }
};

struct TextRule {
    using Slot = quint32; // the text's number in the decode's store
    template <bool Required>
    using Member = std::conditional_t<Required, QString, std::optional<QString>>;
    static constexpr const char *expected = "a text";
    static quint32 take(const Value &v, Decoder &d, std::string_view key)
    {
        if (v.type != Value::Text)
            wrongType(key, expected, v.typeName());
        return d.texts().intern(v.text);
    }
    template <class Texts> static QString make(quint32 id, const Texts &texts) { return texts(id); }
    static quint32 pack(const QString &text, TextStore &store)
    {
        const QByteArray utf8 = text.toUtf8();
        return store.intern(std::string_view(utf8.constData(), size_t(utf8.size())));
    }
};

// An ISO date kept as its calendar date (core/isodate.h).
struct DateRule : RuleBase<QDate> {
    using Slot = QDate;
    static constexpr const char *expected = "a text";
    static QDate take(const Value &v, Decoder &d, std::string_view key);
};

template <class K, class M> struct StreamerOf {
    using type = Streamer<K, M>;
};
template <> struct StreamerOf<Kind<std::optional<qint64>>, std::optional<qint64>> {
    using type = ScalarStreamer<IntegerRule, false>;
};
template <> struct StreamerOf<Kind<qint64>, qint64> {
    using type = ScalarStreamer<IntegerRule, true>;
};
template <> struct StreamerOf<Kind<std::optional<double>>, std::optional<double>> {
    using type = ScalarStreamer<NumberRule, false>;
};
template <> struct StreamerOf<Kind<double>, double> {
    using type = ScalarStreamer<NumberRule, true>;
};
template <> struct StreamerOf<Kind<std::optional<bool>>, std::optional<bool>> {
    using type = ScalarStreamer<BooleanRule, false>;
};
template <> struct StreamerOf<Kind<bool>, bool> {
    using type = ScalarStreamer<BooleanRule, true>;
};
template <> struct StreamerOf<Kind<std::optional<QString>>, std::optional<QString>> {
    using type = ScalarStreamer<TextRule, false>;
};
template <> struct StreamerOf<Kind<QString>, QString> {
    using type = ScalarStreamer<TextRule, true>;
};
template <> struct StreamerOf<Kind<std::optional<QDate>>, std::optional<QDate>> {
    using type = ScalarStreamer<DateRule, false>;
};
template <> struct StreamerOf<Kind<QDate>, QDate> {
    using type = ScalarStreamer<DateRule, true>;
};

// Any JSON value, as it comes; absent is null.
struct JsonStreamer {
    using Slot = Json;
    static void value(Slot &s, bool &, const Value &v, Decoder &, std::string_view)
    {
        s = v.toJson();
    }
    static void begin(Slot &s, bool &, bool object, Decoder &d, std::unique_ptr<Frame> &, Json &,
        std::string_view)
    {
        d.buildJson(&s, object);
    }
    static void childEnded(Slot &, bool &, Frame &, Decoder &, Json &, std::string_view) { }
    static void absent(Slot &s, bool &, std::string_view) { s = Json(nullptr); }
    template <class Texts> static Json make(const Slot &s, bool, const Texts &) { return s; }
    static Slot pack(const Json &m, bool &, TextStore &) { return m; }
};
template <> struct StreamerOf<Kind<Json>, Json> {
    using type = JsonStreamer;
};

template <Record R, bool Required> struct RecordStreamer;
template <Record R, bool Required> struct RecordListStreamer;
template <Record R> struct ListReplyStreamer;
template <Record R> struct StreamerOf<Kind<R>, R> {
    using type = RecordStreamer<R, true>;
};
template <Record R> struct StreamerOf<Kind<std::optional<R>>, std::optional<R>> {
    using type = RecordStreamer<R, false>;
};
template <Record R> struct StreamerOf<Kind<QList<R>>, QList<R>> {
    using type = RecordListStreamer<R, true>;
};
template <Record R> struct StreamerOf<Kind<std::optional<QList<R>>>, std::optional<QList<R>>> {
    using type = RecordListStreamer<R, false>;
};
template <Record R> struct StreamerOf<ListReply<R>, QList<R>> {
    using type = ListReplyStreamer<R>;
};

// ---- A record's row ---------------------------------------------------------------------------

template <class F>
using StreamerFor = typename StreamerOf<typename F::KindType, typename F::Member>::type;

template <class Table> struct RowLayout;
template <class... F> struct RowLayout<std::tuple<F...>> {
    using Slots = std::tuple<typename StreamerFor<F>::Slot...>;
};

template <Record T> struct Table {
    using Type = decltype(T::fields());
    static constexpr Type table = T::fields();
    static constexpr std::size_t size = std::tuple_size_v<Type>;
    template <std::size_t I> using FieldAt = std::tuple_element_t<I, Type>;
    template <std::size_t I> using StreamerAt = StreamerFor<FieldAt<I>>;
    template <std::size_t I> static constexpr std::string_view key()
    {
        return std::get<I>(table).key;
    }
    static constexpr std::array<std::string_view, size> keys =
        []<std::size_t... I>(std::index_sequence<I...>)
    {
        return std::array<std::string_view, size> {key<I>()...};
    }
    (std::make_index_sequence<size> {});
};

// A record as a list keeps it: one slot per field (the cells) and a bit per field that is there.
template <Record T> struct Packed {
    typename RowLayout<typename Table<T>::Type>::Slots cells {};
    std::bitset<Table<T>::size> present;
};

template <Record T> using Rows = std::vector<Packed<T>>;

// The member of field I of a record of type T (the member may belong to a base of T).
template <Record T, std::size_t I> auto &memberOf(T &record)
{
    return record.*(std::get<I>(Table<T>::table).member);
}
template <Record T, std::size_t I> const auto &memberOf(const T &record)
{
    return record.*(std::get<I>(Table<T>::table).member);
}

// The record from its row.
template <Record T, class Texts> T makeWith(const Packed<T> &row, const Texts &texts)
{
    T out {};
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((memberOf<T, I>(out) = Table<T>::template StreamerAt<I>::make(
              std::get<I>(row.cells), row.present[I], texts)),
            ...);
    }
    (std::make_index_sequence<Table<T>::size> {});
    return out;
}
template <Record T> T make(const Packed<T> &row, Decoder &decoder)
{
    return makeWith<T>(row, SharedTexts {decoder});
}

// The row from a record (texts stored in `store`).
template <Record T> Packed<T> pack(const T &record, TextStore &store)
{
    Packed<T> row;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((std::get<I>(row.cells) =
                 [&] {
                     bool present = false;
                     auto slot = Table<T>::template StreamerAt<I>::pack(
                         memberOf<T, I>(record), present, store);
                     row.present[I] = present;
                     return slot;
                 }()),
            ...);
    }
    (std::make_index_sequence<Table<T>::size> {});
    return row;
}

// ---- Frames -----------------------------------------------------------------------------------

// One JSON object read into a row of T. Field errors are kept with their field's place in the
// table, so the reason given is that of the first field in table order, as fromJson gives it.
template <Record T> class RecordFrame final : public Frame {
public:
    using Row = Packed<T>;
    static constexpr std::size_t N = Table<T>::size;

    // Starts a new object, written into *row (or into the frame's own row when null).
    void start(Row *row = nullptr)
    {
        if (row) {
            row_ = row;
        } else {
            own_ = Row {};
            row_ = &own_;
        }
        seen_.reset();
        errors_.clear();
        current_ = -1;
        next_ = 0;
    }
    Row &row() { return *row_; }

    // After the object has ended: the reason it fails, if it does.
    const std::string *failure() const
    {
        const std::pair<std::size_t, std::string> *first = nullptr;
        for (const auto &e : errors_) {
            if (!first || e.first < first->first)
                first = &e;
        }
        return first ? &first->second : nullptr;
    }

    void key(Decoder &, std::string_view k) override { current_ = indexOf(k); }

    void value(Decoder &d, const Value &v) override
    {
        if (current_ >= 0)
            ops[std::size_t(current_)].value(*this, d, v);
    }

    void begin(Decoder &d, bool object) override
    {
        if (current_ < 0) {
            d.skip();
            return;
        }
        ops[std::size_t(current_)].begin(*this, d, object);
    }

    void childEnded(Decoder &d, Frame &child) override
    {
        if (current_ >= 0)
            ops[std::size_t(current_)].childEnded(*this, d, child);
    }

    void end(Decoder &d) override
    {
        if (!seen_.all()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (!seen_[i])
                    ops[i].absent(*this);
            }
        }
        d.top().childEnded(d, *this);
    }

private:
    struct Ops {
        void (*value)(RecordFrame &, Decoder &, const Value &);
        void (*begin)(RecordFrame &, Decoder &, bool);
        void (*childEnded)(RecordFrame &, Decoder &, Frame &);
        void (*absent)(RecordFrame &);
    };

    int indexOf(std::string_view k)
    {
        // The service writes keys in table order: try the one after the last first.
        if (next_ < N && Table<T>::keys[next_] == k)
            return int(next_++);
        for (std::size_t i = 0; i < N; ++i) {
            if (Table<T>::keys[i] == k) {
                next_ = i + 1;
                return int(i);
            }
        }
        return -1;
    }

    void fail(std::size_t index, const char *reason) { errors_.emplace_back(index, reason); }
    // A later value under the same key replaces the earlier one, error included.
    void clear(std::size_t index)
    {
        if (!errors_.empty())
            std::erase_if(errors_, [index](const auto &e) { return e.first == index; });
    }

    template <std::size_t I> static void valueOf(RecordFrame &f, Decoder &d, const Value &v)
    {
        f.seen_.set(I);
        f.clear(I);
        try {
            bool present = false;
            Table<T>::template StreamerAt<I>::value(
                std::get<I>(f.row_->cells), present, v, d, Table<T>::template key<I>());
            f.row_->present[I] = present;
        } catch (const std::exception &e) {
            f.fail(I, e.what());
        }
    }
    template <std::size_t I> static void beginOf(RecordFrame &f, Decoder &d, bool object)
    {
        f.seen_.set(I);
        f.clear(I);
        try {
            bool present = f.row_->present[I];
            Table<T>::template StreamerAt<I>::begin(std::get<I>(f.row_->cells), present, object, d,
                f.children_[I], f.scratch_, Table<T>::template key<I>());
        } catch (const std::exception &e) {
            f.fail(I, e.what());
            d.skip();
        }
    }
    template <std::size_t I> static void childEndedOf(RecordFrame &f, Decoder &d, Frame &child)
    {
        try {
            bool present = false;
            Table<T>::template StreamerAt<I>::childEnded(std::get<I>(f.row_->cells), present, child,
                d, f.scratch_, Table<T>::template key<I>());
            f.row_->present[I] = present;
        } catch (const std::exception &e) {
            f.fail(I, e.what());
        }
    }
    template <std::size_t I> static void absentOf(RecordFrame &f)
    {
        try {
            bool present = false;
            Table<T>::template StreamerAt<I>::absent(
                std::get<I>(f.row_->cells), present, Table<T>::template key<I>());
            f.row_->present[I] = present;
        } catch (const std::exception &e) {
            f.fail(I, e.what());
        }
    }

    static constexpr std::array<Ops, N> ops = []<std::size_t... I>(std::index_sequence<I...>)
    {
        return std::array<Ops, N> {
            Ops {&valueOf<I>, &beginOf<I>, &childEndedOf<I>, &absentOf<I>}...};
    }
    (std::make_index_sequence<N> {});

    Row *row_ = nullptr;
    Row own_;
    std::bitset<N> seen_;
    std::vector<std::pair<std::size_t, std::string>> errors_;
    int current_ = -1;
    std::size_t next_ = 0;
    std::array<std::unique_ptr<Frame>, N> children_;
    Json scratch_;
};

template <class F> F &frameIn(std::unique_ptr<Frame> &place)
{
    if (!place)
        place = std::make_unique<F>();
    return static_cast<F &>(*place);
}

// A nested record: required for R, optional for std::optional<R>.
template <Record R, bool Required> struct RecordStreamer {
    using M = std::conditional_t<Required, R, std::optional<R>>;
    using Slot = M; // the record is made when its object ends
    static void value(Slot &s, bool &, const Value &v, Decoder &, std::string_view key)
    {
        if (v.type != Value::Null)
            wrongType(key, "an object", v.typeName());
        if constexpr (Required)
            missing(key);
        else
            s.reset();
    }
    static void begin(Slot &, bool &, bool object, Decoder &d, std::unique_ptr<Frame> &child,
        Json &, std::string_view key)
    {
        if (!object)
            wrongType(key, "an object", "array");
        auto &frame = frameIn<RecordFrame<R>>(child);
        frame.start();
        d.push(&frame);
    }
    static void childEnded(Slot &s, bool &, Frame &child, Decoder &d, Json &, std::string_view)
    {
        auto &frame = static_cast<RecordFrame<R> &>(child);
        if (const std::string *reason = frame.failure())
            throw DecodeError(*reason);
        s = detail::make<R>(frame.row(), d);
    }
    static void absent(Slot &s, bool &, std::string_view key)
    {
        if constexpr (Required)
            missing(key);
        else
            s.reset();
    }
    template <class Texts> static M make(const Slot &s, bool, const Texts &) { return s; }
    static Slot pack(const M &m, bool &, TextStore &) { return m; }
};

// The elements of a nested array of records, made one by one; the first element that fails (in
// array order) is the reason, and the rest is only read.
template <Record R> class NestedListFrame final : public Frame {
public:
    void start(std::string_view key)
    {
        key_ = key;
        items_.clear();
        failure_.reset();
    }
    QList<R> &items() { return items_; }
    const std::optional<std::string> &failure() const { return failure_; }

    void value(Decoder &, const Value &) override { elementIsNotAnObject(); }
    void begin(Decoder &d, bool object) override
    {
        if (failure_ || !object) {
            if (!object)
                elementIsNotAnObject();
            d.skip();
            return;
        }
        element_.start();
        d.push(&element_);
    }
    void childEnded(Decoder &d, Frame &) override
    {
        if (const std::string *reason = element_.failure())
            failure_ = *reason;
        else
            items_.append(detail::make<R>(element_.row(), d));
    }
    void end(Decoder &d) override { d.top().childEnded(d, *this); }

private:
    void elementIsNotAnObject()
    {
        if (failure_)
            return;
        try {
            notAnObjectElement(key_);
        } catch (const DecodeError &e) {
            failure_ = e.what();
        }
    }

    std::string_view key_;
    QList<R> items_;
    std::optional<std::string> failure_;
    RecordFrame<R> element_;
};

// A nested array of records: required for QList<R>, optional for std::optional<QList<R>>.
template <Record R, bool Required> struct RecordListStreamer {
    using M = std::conditional_t<Required, QList<R>, std::optional<QList<R>>>;
    using Slot = M;
    static void value(Slot &s, bool &, const Value &v, Decoder &, std::string_view key)
    {
        if (v.type != Value::Null)
            wrongType(key, "an array", v.typeName());
        if constexpr (Required)
            missing(key);
        else
            s.reset();
    }
    static void begin(Slot &, bool &, bool object, Decoder &d, std::unique_ptr<Frame> &child,
        Json &, std::string_view key)
    {
        if (object)
            wrongType(key, "an array", "object");
        auto &frame = frameIn<NestedListFrame<R>>(child);
        frame.start(key);
        d.push(&frame);
    }
    static void childEnded(Slot &s, bool &, Frame &child, Decoder &, Json &, std::string_view)
    {
        auto &frame = static_cast<NestedListFrame<R> &>(child);
        if (frame.failure())
            throw DecodeError(*frame.failure());
        s = std::move(frame.items());
    }
    static void absent(Slot &s, bool &, std::string_view key)
    {
        if constexpr (Required)
            missing(key);
        else
            s.reset();
    }
    template <class Texts> static M make(const Slot &s, bool, const Texts &) { return s; }
    static Slot pack(const M &m, bool &, TextStore &) { return m; }
};

// ---- Lists read as list replies ----------------------------------------------------------------

// The elements of a list reply's array (the reply itself, or a ListReply field), each read into a
// row. An element that fails (not an object, a field that breaks its rule) is left out with its
// place and reason, and so are the notes of the lists inside it; the others are kept.
template <Record T> class ListFrame final : public Frame {
public:
    Rows<T> rows;
    // The elements left out: their place in the array (from 0) and why.
    SkippedRecords skipped;
    qsizetype elements = 0;

    void start()
    {
        rows.clear();
        skipped.clear();
        elements = 0;
    }

    void value(Decoder &, const Value &) override { skip("list element is not an object"); }
    void begin(Decoder &d, bool object) override
    {
        if (!object) {
            skip("list element is not an object");
            d.skip();
            return;
        }
        rows.emplace_back();
        notes_ = d.notesTaken();
        element_.start(&rows.back());
        d.push(&element_);
    }
    void childEnded(Decoder &d, Frame &) override
    {
        if (const std::string *reason = element_.failure()) {
            rows.pop_back();
            d.dropNotesFrom(notes_);
            skip(*reason);
            return;
        }
        ++elements;
    }
    void end(Decoder &d) override { d.top().childEnded(d, *this); }

    // A list none of whose elements can be read is no list at all: the first one's reason.
    const std::string *failure() const
    {
        return rows.empty() && !skipped.empty() ? &skipped.front().second : nullptr;
    }

private:
    void skip(const std::string &reason) { skipped.emplace_back(elements++, reason); }
    RecordFrame<T> element_;
    std::size_t notes_ = 0;
};

// A ListReply field: its array read by a ListFrame; what was left out is noted under its key.
template <Record R> struct ListReplyStreamer {
    using Slot = QList<R>;
    static void value(Slot &, bool &, const Value &v, Decoder &, std::string_view key)
    {
        if (v.type != Value::Null)
            wrongType(key, "an array", v.typeName());
        missing(key);
    }
    static void begin(Slot &, bool &, bool object, Decoder &d, std::unique_ptr<Frame> &child,
        Json &, std::string_view key)
    {
        if (object)
            wrongType(key, "an array", "object");
        auto &frame = frameIn<ListFrame<R>>(child);
        frame.start();
        d.push(&frame);
    }
    static void childEnded(Slot &s, bool &, Frame &child, Decoder &d, Json &, std::string_view key)
    {
        auto &frame = static_cast<ListFrame<R> &>(child);
        if (const std::string *reason = frame.failure())
            throw DecodeError(*reason);
        for (const auto &[at, reason] : frame.skipped)
            d.noteSkipped(key, at, frame.elements, reason);
        s.clear();
        s.reserve(qsizetype(frame.rows.size()));
        for (const Packed<R> &row : frame.rows)
            s.append(detail::make<R>(row, d));
    }
    static void absent(Slot &, bool &, std::string_view key) { missing(key); }
    template <class Texts> static QList<R> make(const Slot &s, bool, const Texts &) { return s; }
    static Slot pack(const QList<R> &m, bool &, TextStore &) { return m; }
};

// ---- The top level ----------------------------------------------------------------------------

// The top level: which JSON value the reply is, and the frame that reads it.
class Root final : public Frame {
public:
    Root(Frame &reader, bool wantsObject)
        : reader_(reader)
        , wantsObject_(wantsObject)
    {
    }
    bool matched() const { return matched_; }

    void value(Decoder &, const Value &) override { matched_ = false; }
    void begin(Decoder &d, bool object) override;

private:
    Frame &reader_;
    bool wantsObject_;
    bool matched_ = false;
};

void setError(QString *error, const char *reason);
void setError(QString *error, const std::string &reason);

// Decodes a JSON array text into rows of T and hands them to `finish`; the elements that cannot be
// read are left out (noteSkippedRecord), unless none can.
template <Record T, class Finish>
auto decodeArray(const QByteArray &text, QString *error, Finish finish)
    -> std::optional<decltype(finish(std::declval<Rows<T> &>(), std::declval<Decoder &>()))>
{
    try {
        Decoder decoder;
        ListFrame<T> list;
        Root root(list, false);
        if (!decoder.parse(text, root)) {
            setError(error, "reply is not JSON");
            return std::nullopt;
        }
        if (!root.matched()) {
            setError(error, "reply is not a JSON array");
            return std::nullopt;
        }
        if (const std::string *reason = list.failure()) {
            setError(error, *reason);
            return std::nullopt;
        }
        decoder.writeNotes();
        for (const auto &[at, reason] : list.skipped)
            noteSkippedRecord(at, list.elements, reason);
        return finish(list.rows, decoder);
    } catch (const std::exception &e) {
        setError(error, e.what());
        return std::nullopt;
    }
}

// Decodes a JSON object text into one T.
template <Record T> std::optional<T> decodeOne(const QByteArray &text, QString *error)
{
    try {
        Decoder decoder;
        RecordFrame<T> frame;
        frame.start();
        Root root(frame, true);
        if (!decoder.parse(text, root)) {
            setError(error, "reply is not JSON");
            return std::nullopt;
        }
        if (!root.matched()) {
            setError(error, "reply is not a JSON object");
            return std::nullopt;
        }
        if (const std::string *reason = frame.failure()) {
            setError(error, *reason);
            return std::nullopt;
        }
        decoder.writeNotes();
        return make<T>(frame.row(), decoder);
    } catch (const std::exception &e) {
        setError(error, e.what());
        return std::nullopt;
    }
}

} // namespace detail
} // namespace record
