#include "ui/largeimage.h"

#include <atomic>
#include <limits>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace largeimage {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

std::atomic<qint64> held {0};

struct Mapping {
    void *base;
    std::size_t length;
};

void unmap(void *info)
{
    const auto *mapping = static_cast<Mapping *>(info);
    held -= qint64(mapping->length);
    ::munmap(mapping->base, mapping->length);
    delete mapping;
}

} // namespace

QImage allocate(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return {};
    const qint64 bitsPerLine = qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (bitsPerLine + 31) / 32 * 4; // 32-bit aligned, as QImage's own
    const qint64 bytes = bytesPerLine * size.height();
    // Small pictures gain nothing from a huge page; a bytesPerLine beyond int is QImage's limit.
    if (bytes < qint64(hugePage) || bytesPerLine > std::numeric_limits<int>::max())
        return QImage(size, format);

    // Mapped with one huge page to spare, so that the pixels can start on a huge-page boundary;
    // what lies before and after them is given back at once. The whole huge pages among them are
    // advised to be huge (only advice: where it is refused they are ordinary pages); the rest, less
    // than one huge page, stays in ordinary pages, so the image holds no memory beyond its own.
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t length = (std::size_t(bytes) + page - 1) / page * page;
    void *base = ::mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE,
        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return QImage(size, format);
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    const std::uintptr_t aligned = (start + hugePage - 1) & ~std::uintptr_t(hugePage - 1);
    if (aligned > start)
        ::munmap(base, aligned - start);
    if (start + hugePage > aligned)
        ::munmap(reinterpret_cast<void *>(aligned + length), start + hugePage - aligned);
    auto *pixels = reinterpret_cast<uchar *>(aligned);
    ::madvise(pixels, std::size_t(bytes) / hugePage * hugePage, MADV_HUGEPAGE);
    held += qint64(length);
    QImage image(pixels, size.width(), size.height(), qsizetype(bytesPerLine), format, unmap,
        new Mapping {pixels, length});
    if (image.isNull()) {
        unmap(new Mapping {pixels, length});
        return QImage(size, format);
    }
    return image;
}

qint64 bytesHeld()
{
    return held.load();
}

} // namespace largeimage
