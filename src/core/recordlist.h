#pragma once

// record::List<T>: a long list of records held compactly. Include core/record.h.
//
// A row keeps each field in a slot of its own size: integers, numbers, dates and booleans as they
// are, a text as the number of its entry in one store of the list's distinct texts (UTF-8, each
// text once however many rows repeat it), one bit per optional field that is there; any other
// member (a JSON value, a nested record) as it is. A 100,000-room list holds about 0.6× its JSON
// text this way, where a QList of records with a QString per field holds over 3×.
//
// The list cannot be changed; copies share it (copying is cheap, across threads too). A record is
// made when it is asked for: at(), first(), iteration, or toList() for all of them (equal texts
// then share one QString). One field of one row, without making the record: value(row, &T::m).

#include <QList>

#include <iterator>
#include <memory>
#include <type_traits>

namespace record {

template <Record T> class List {
public:
    List() = default;
    // The records of `records`, in order.
    explicit List(const QList<T> &records)
    {
        auto data = std::make_shared<Data>();
        data->rows.reserve(std::size_t(records.size()));
        for (const T &r : records)
            data->rows.push_back(detail::pack(r, data->texts));
        data->texts.seal();
        d_ = std::move(data);
    }
    // From a decode (decodeRows).
    List(detail::Rows<T> &&rows, detail::TextStore &&texts)
    {
        auto data = std::make_shared<Data>();
        rows.shrink_to_fit();
        data->rows = std::move(rows);
        data->texts = std::move(texts);
        d_ = std::move(data);
    }

    // A JSON array text decoded by T's table (record::decodeRows).
    static std::optional<List> decode(const QByteArray &text, QString *error)
    {
        return decodeRows<T>(text, error);
    }

    qsizetype size() const { return d_ ? qsizetype(d_->rows.size()) : 0; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

    T at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < size());
        return detail::makeWith<T>(d_->rows[std::size_t(i)], detail::StoredTexts {d_->texts});
    }
    T operator[](qsizetype i) const { return at(i); }
    T first() const { return at(0); }
    T last() const { return at(size() - 1); }

    // Field `member` of row `i`, made alone (`member` may belong to a base of T).
    template <class M, class C>
    requires std::is_base_of_v<C, T> M value(qsizetype i, M C::*member)
    const
    {
        Q_ASSERT(i >= 0 && i < size());
        const detail::Packed<T> &row = d_->rows[std::size_t(i)];
        std::optional<M> out;
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            (valueOf<I>(row, member, out), ...);
        }
        (std::make_index_sequence<detail::Table<T>::size> {});
        Q_ASSERT(out); // `member` is in the table
        return out ? std::move(*out) : M {};
    }

    // Whether row `i` has its record's id (record::hasId), read without making the record.
    bool hasId(qsizetype i) const { return detail::namesARecord(value(i, idMember<T>())); }

    // Every record, equal texts sharing one QString.
    QList<T> toList() const
    {
        QList<T> out;
        if (!d_)
            return out;
        out.reserve(size());
        std::vector<QString> made(std::size_t(d_->texts.size()));
        const auto texts = [&](quint32 id) -> QString {
            QString &m = made[id];
            if (m.isNull())
                m = d_->texts.text(id);
            return m;
        };
        for (const detail::Packed<T> &row : d_->rows)
            out.append(detail::makeWith<T>(row, texts));
        return out;
    }

    // Bytes the list holds (rows and texts), for the benchmarks.
    qsizetype bytesHeld() const
    {
        return d_
            ? qsizetype(d_->rows.capacity() * sizeof(detail::Packed<T>)) + d_->texts.bytesHeld()
            : 0;
    }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using reference = T;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const List *list, qsizetype i)
            : list_(list)
            , i_(i)
        {
        }
        T operator*() const { return list_->at(i_); }
        T operator[](qsizetype n) const { return list_->at(i_ + n); }
        const_iterator &operator++()
        {
            ++i_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++i_;
            return old;
        }
        const_iterator &operator--()
        {
            --i_;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator old = *this;
            --i_;
            return old;
        }
        const_iterator &operator+=(qsizetype n)
        {
            i_ += n;
            return *this;
        }
        const_iterator &operator-=(qsizetype n)
        {
            i_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, qsizetype n) { return it += n; }
        friend const_iterator operator+(qsizetype n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, qsizetype n) { return it -= n; }
        friend qsizetype operator-(const const_iterator &a, const const_iterator &b)
        {
            return a.i_ - b.i_;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.i_ == b.i_;
        }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b)
        {
            return a.i_ <=> b.i_;
        }

    private:
        const List *list_ = nullptr;
        qsizetype i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const List &a, const List &b)
    {
        if (a.d_ == b.d_)
            return true;
        return a.toList() == b.toList();
    }
    friend bool operator==(const List &a, const QList<T> &b) { return a.toList() == b; }

private:
    struct Data {
        detail::Rows<T> rows;
        detail::TextStore texts;
    };

    template <std::size_t I, class M, class C>
    void valueOf(const detail::Packed<T> &row, M C::*member, std::optional<M> &out) const
    {
        const auto &f = std::get<I>(detail::Table<T>::table);
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(f)>::Member, M>) {
            if (!out && static_cast<M T::*>(f.member) == static_cast<M T::*>(member))
                out = detail::Table<T>::template StreamerAt<I>::make(
                    std::get<I>(row.cells), row.present[I], detail::StoredTexts {d_->texts});
        }
    }

    std::shared_ptr<const Data> d_;
};

} // namespace record
