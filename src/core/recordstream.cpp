/*
 * Stores each distinct text of a reply once, and decodes JSON without a tree by passing nlohmann's
 * SAX events to a stack of frames. Sax hands each scalar, key and opening bracket to the top
 * frame; a bracket's begin() has to put one frame on the stack, because its closing bracket takes
 * one off and calls that frame's end(). Texts get numbers through TextStore::intern, and
 * Decoder::shared turns a number into a QString when it is wanted. Decoder::takeTexts belongs
 * after the parse, since it seals the store and moves it out.
 */
#include "core/record.h"

#include <cstring>

namespace record::detail {

// ---- TextStore ------------------------------------------------------------------------------

namespace {

// A quick hash of a short text (eight bytes at a time, then the tail), good enough for a table
// that is dropped when the decode ends.
quint64 hashOf(std::string_view s)
{
    const char *p = s.data();
    std::size_t n = s.size();
    // The length goes into the start value because the tail is padded with zero bytes: "a" and "a"
    // followed by a zero byte give the same tail word and differ only here.
    quint64 h = 0x9E3779B97F4A7C15ull ^ (quint64(n) * 0xff51afd7ed558ccdull);
    while (n >= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    quint64 w = 0;
    if (n > 0)
        std::memcpy(&w, p, n);
    h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 29;
    return h;
}

} // namespace

TextStore::TextStore()
{
    spans_.push_back({0, 0}); // number 0 is never given out
}

// Gives equal texts the same number, by linear probing from the hash and adding the text when an
// empty slot is met.
quint32 TextStore::intern(std::string_view utf8)
{
    // Spans hold offset and length in 32 bits, so the joined bytes must stay within that range.
    if (bytes_.size() + utf8.size() > std::numeric_limits<quint32>::max())
        throw DecodeError("the reply holds more than 4 GiB of text");
    // Keeps the table at most half full, so the probe below always meets an empty slot. With 64
    // slots, 31 spans still fit (64 > 64 is false) and 32 make it grow. This must come before the
    // probe, as growing moves the slots.
    if ((spans_.size() + 1) * 2 > lookup_.size())
        grow();
    const auto hash = quint32(hashOf(utf8));
    const std::size_t mask = lookup_.size() - 1;
    std::size_t i = hash & mask;
    for (;;) {
        const Slot &slot = lookup_[i];
        if (slot.id == 0)
            break;
        // Different texts can share a 32-bit hash, so the bytes decide; comparing hashes first
        // spares most of those reads.
        if (slot.hash == hash) {
            const Span &s = spans_[slot.id];
            if (s.length == utf8.size()
                && std::memcmp(bytes_.data() + s.offset, utf8.data(), utf8.size()) == 0)
                return slot.id;
        }
        i = (i + 1) & mask;
    }
    const auto id = quint32(spans_.size());
    // The offset is the size before the append. "Sea" then "Pool" give number 1 at {0, 3} and
    // number 2 at {3, 4}; a second "Sea" returns 1.
    spans_.push_back({quint32(bytes_.size()), quint32(utf8.size())});
    bytes_.append(utf8);
    lookup_[i] = {id, hash};
    return id;
}

// Sizes run 0, 64, 128 and so on: powers of two, which `hash & mask` depends on. Entries are
// placed again by their stored hash, with no text comparison, since they are already distinct.
void TextStore::grow()
{
    std::vector<Slot> old;
    old.swap(lookup_);
    lookup_.assign(std::max<std::size_t>(64, old.size() * 2), Slot {0, 0});
    const std::size_t mask = lookup_.size() - 1;
    for (const Slot &slot : old) {
        if (slot.id == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (lookup_[i].id != 0)
            i = (i + 1) & mask;
        lookup_[i] = slot;
    }
}

QString TextStore::text(quint32 id) const
{
    const Span &s = spans_[id];
    return QString::fromUtf8(bytes_.data() + s.offset, qsizetype(s.length));
}

// Swapping with an empty vector gives the memory back, which clear() would not. Numbers already
// given out still work with text(), but intern() must not follow: with the lookup gone, a repeated
// text would get a second number.
void TextStore::seal()
{
    std::vector<Slot>().swap(lookup_);
    bytes_.shrink_to_fit();
    spans_.shrink_to_fit();
}

qsizetype TextStore::bytesHeld() const
{
    return qsizetype(
        bytes_.capacity() + spans_.capacity() * sizeof(Span) + lookup_.capacity() * sizeof(Slot));
}

// ---- Values and reasons ---------------------------------------------------------------------

const char *Value::typeName() const
{
    switch (type) {
    case Null:
        return "null";
    case Boolean:
        return "boolean";
    case Text:
        return "string";
    default:
        return "number";
    }
}

Json Value::toJson() const
{
    switch (type) {
    case Null:
        return Json(nullptr);
    case Boolean:
        return Json(boolean);
    case Integer:
        return Json(integer);
    case Unsigned:
        return Json(unsignedInteger);
    case Float:
        return Json(number);
    case Text:
        return Json(std::string(text));
    }
    return Json(nullptr);
}

void wrongType(std::string_view key, std::string_view expected, std::string_view got)
{
    throw DecodeError(
        std::string(key) + ": expected " + std::string(expected) + ", got " + std::string(got));
}

void missing(std::string_view key)
{
    throw DecodeError("\"" + std::string(key) + "\" is missing");
}

void notADate(std::string_view key, std::string_view text)
{
    throw DecodeError(std::string(key) + " is not a date: " + std::string(text));
}

void notAnObjectElement(std::string_view key)
{
    throw DecodeError("\"" + std::string(key) + "\": list element is not an object");
}

// Null is refused like any other non-text, so an optional field's null has to be dealt with before
// this call. wrongType and notADate always throw, so the last line is reached only with a date.
QDate DateRule::take(const Value &v, Decoder &, std::string_view key)
{
    if (v.type != Value::Text)
        wrongType(key, expected, v.typeName());
    const std::optional<QDate> date
        = isodate::parse(QString::fromUtf8(v.text.data(), qsizetype(v.text.size())));
    if (!date)
        notADate(key, v.text);
    return *date;
}

void setError(QString *error, const char *reason)
{
    if (error)
        *error = QString::fromUtf8(reason);
}

void setError(QString *error, const std::string &reason)
{
    if (error)
        *error = QString::fromStdString(reason);
}

// ---- Frames of the decoder ------------------------------------------------------------------

namespace {

// Reads a value and drops it.
class SkipFrame final : public Frame {
public:
    void value(Decoder &, const Value &) override { }
    // Pushes itself once per nested container, so the stack matches the brackets: skipping [1,[2]]
    // puts it there twice and two closings remove it.
    void begin(Decoder &d, bool) override { d.push(this); }
};

// Builds a JSON value (for a field that takes any value, or a kind of its own).
class JsonFrame final : public Frame {
public:
    void start(Json *target, bool object)
    {
        *target = object ? Json::object() : Json::array();
        // Replaces any pointers left by a build that was cut short.
        open_.assign(1, target);
    }
    void key(Decoder &, std::string_view k) override { key_.assign(k); }
    void value(Decoder &, const Value &v) override { put(v.toJson()); }
    // The nested container is added empty to its parent, then filled in place; open_ and the
    // decoder's stack grow together.
    void begin(Decoder &d, bool object) override
    {
        open_.push_back(put(object ? Json::object() : Json::array()));
        d.push(this);
    }
    void end(Decoder &d) override
    {
        open_.pop_back();
        // This frame is already off the stack here, so once the outermost container closes, top()
        // is the frame that asked for the value.
        if (open_.empty())
            d.top().childEnded(d, *this);
    }

private:
    // The containers stay put while a value inside them is open: nothing else is added to them
    // until it closes.
    Json *put(Json v)
    {
        Json &container = *open_.back();
        if (container.is_object()) {
            Json &slot = container[key_]; // a repeated key: the last value stands
            slot = std::move(v);
            return &slot;
        }
        container.push_back(std::move(v));
        return &container.back();
    }

    std::vector<Json *> open_;
    // One key serves all depths: put() uses it before a nested object can overwrite it, and a new
    // key comes before the parent's next value.
    std::string key_;
};

// nlohmann's SAX interface, handing each event to the frame on top.
class Sax {
public:
    explicit Sax(Decoder &d)
        : d_(d)
    {
    }
    bool null()
    {
        return hand([](Value &) {});
    }
    bool boolean(bool b)
    {
        return hand([b](Value &v) { v.type = Value::Boolean; v.boolean = b; });
    }
    bool number_integer(Json::number_integer_t n)
    {
        return hand([n](Value &v) { v.type = Value::Integer; v.integer = n; });
    }
    // nlohmann reports integers without a minus sign here: 12 arrives as Unsigned, -12 as Integer.
    bool number_unsigned(Json::number_unsigned_t n)
    {
        return hand([n](Value &v) { v.type = Value::Unsigned; v.unsignedInteger = n; });
    }
    bool number_float(Json::number_float_t n, const Json::string_t &)
    {
        return hand([n](Value &v) { v.type = Value::Float; v.number = n; });
    }
    bool string(Json::string_t &s)
    {
        return hand([&s](Value &v) { v.type = Value::Text; v.text = s; });
    }
    bool binary(Json::binary_t &) { return true; } // JSON text has none
    bool start_object(std::size_t)
    {
        d_.top().begin(d_, true);
        return true;
    }
    bool key(Json::string_t &k)
    {
        d_.top().key(d_, k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t)
    {
        d_.top().begin(d_, false);
        return true;
    }
    bool end_array() { return close(); }
    // The only event that returns false, which stops the parse and makes Decoder::parse return
    // false.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &)
    {
        return false;
    }

private:
    // A scalar, as `set` fills it in, goes to the frame on top.
    template <class Set> bool hand(Set set)
    {
        Value v;
        set(v);
        d_.top().value(d_, v);
        return true;
    }

    bool close()
    {
        // Pop comes first, so that end() finds the parent frame on top.
        d_.pop()->end(d_);
        return true;
    }
    Decoder &d_;
};

} // namespace

Decoder::Decoder()
    : skip_(std::make_unique<SkipFrame>())
    , json_(std::make_unique<JsonFrame>())
{
}

Decoder::~Decoder() = default;

// False means the text is not JSON, but frames may have taken values by then, so check the result
// before using what they hold.
bool Decoder::parse(const QByteArray &text, Frame &root)
{
    stack_.clear();
    stack_.reserve(16);
    push(&root);
    Sax sax(*this);
    return Json::sax_parse(text.constBegin(), text.constEnd(), &sax);
}

void Decoder::skip()
{
    push(skip_.get());
}

// One JsonFrame is enough, because containers inside the value push it again instead of starting
// another build. `target` must stay in place until the value closes.
void Decoder::buildJson(Json *target, bool object)
{
    static_cast<JsonFrame &>(*json_).start(target, object);
    push(json_.get());
}

TextStore Decoder::takeTexts()
{
    texts_.seal();
    return std::move(texts_);
}

void Decoder::writeNotes() const
{
    for (const Note &note : notes_)
        noteSkippedRecord(note.index, note.count, note.reason, note.list);
}

// A null QString marks a text not made yet. The reference lasts only until a later call resizes
// made_, so copy the QString to keep it.
const QString &Decoder::shared(quint32 id)
{
    if (made_.size() <= id)
        made_.resize(std::size_t(texts_.size()));
    QString &made = made_[id];
    if (made.isNull())
        made = texts_.text(id);
    return made;
}

// A top-level container of the wrong sort is skipped, not refused at once, so the rest is still
// parsed and a later syntax error is still found. A root that wants an array and gets {"a":1}
// leaves matched_ false.
void Root::begin(Decoder &d, bool object)
{
    matched_ = object == wantsObject_;
    if (matched_)
        d.push(&reader_);
    else
        d.skip();
}

} // namespace record::detail
