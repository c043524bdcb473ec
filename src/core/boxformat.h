#pragma once

#include "core/boxvalue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>

// The byte layout of a box file, as pure functions over bytes.
//
// A box file is a log of frames appended from byte 0, with no header. Each frame records one
// change: a key set to a value, or (a deletion frame) a key removed. All numbers little-endian:
//
//   length   4 bytes  the whole frame's size, this field and the checksum included
//   key      kind byte 0 + 4-byte unsigned integer, or kind byte 1 + 1-byte n + n Latin-1 bytes
//   value    type byte + payload; absent in a deletion frame
//   checksum 4 bytes  zlib CRC-32 of everything before it in the frame
//
// Reading keeps every frame up to the first damaged one (a file ending inside a frame, a failed
// checksum, or a length below the smallest possible frame, as a crash can leave zero-filled
// tails) and reports where the usable file ends. A frame that passes its checksum but cannot be
// decoded was not written by this program; reading stops with an error instead.
namespace BoxFormat {

// Smaller length fields cannot be a frame and mark a damaged end.
inline constexpr qint64 minimumFrameLength = 8;
// How deeply lists and maps may nest; deeper values are refused so that a crafted file cannot
// exhaust the stack.
inline constexpr int maximumNesting = 64;

// zlib's CRC-32 (the IEEE 802.3 polynomial, reflected, initial and final value 0xFFFFFFFF).
quint32 checksum(QByteArrayView bytes);

// Appends the frame that sets `key` to `value`. Fails, leaving `out` unchanged, for a key outside
// the format (text longer than 255 characters or with a character above code 255) and for a value
// of a kind that is only ever read.
bool appendFrame(QByteArray &out, const BoxKey &key, const BoxValue &value, QString *error);
// Appends the frame that deletes `key`.
bool appendDeletionFrame(QByteArray &out, const BoxKey &key, QString *error);

struct Frame {
    qint64 offset = 0;
    qint64 length = 0;
    BoxKey key;
    bool deletion = false;
    BoxValue value;
};

enum class ReadEnd {
    Complete, // every byte belonged to a good frame
    DamagedEnd, // the file is usable up to validLength; the rest is to be cut off
    Unreadable, // the frame at validLength passed its checksum but cannot be decoded
};

struct ReadResult {
    ReadEnd end = ReadEnd::Complete;
    qint64 validLength = 0; // end of the last good frame
    QString error; // why reading stopped early (empty when Complete)
    bool endsInsideFrame = false; // DamagedEnd because the bytes ended inside a frame
};

// Walks the frames from byte 0, calling `onFrame` for each good one in file order. `data` may be a
// piece of the file starting at offset `base`: offsets, the valid length and messages then count
// from the start of the file, and a piece that ends inside a frame says so (endsInsideFrame).
ReadResult readFrames(
    QByteArrayView data, const std::function<void(Frame &&)> &onFrame, qint64 base = 0);

// The entries the frames describe, applied in file order, and how many frames replaced or removed
// an existing entry.
struct Contents {
    QHash<BoxKey, BoxValue> entries;
    int superseded = 0;
    ReadResult result;
};
Contents readContents(QByteArrayView data);

} // namespace BoxFormat
