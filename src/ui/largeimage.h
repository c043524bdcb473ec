#pragma once

#include <QImage>
#include <QSize>

// Pictures of a window's size (a frame's background: 2.4 MB at 1024 x 600) are the largest blocks
// the program writes at start-up. Through the ordinary allocator every 4 KiB page of one costs a
// page fault on first touch; where the system offers transparent huge pages (Linux in "madvise"
// mode, Debian's default), a buffer from here takes a few 2 MiB pages instead. Elsewhere, or when
// the system refuses, it is an ordinary QImage of the same size and format.
namespace largeimage {

// A writable image of `size` and `format`, its pixels not yet set. Null when `size` is empty or
// the memory cannot be had.
QImage allocate(QSize size, QImage::Format format);

// The bytes held by images from allocate() that are still alive (they are outside the heap the C
// library reports, so a memory figure adds them).
qint64 bytesHeld();

} // namespace largeimage
