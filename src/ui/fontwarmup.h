#pragma once

#include <thread>

// Fontconfig reads its configuration and scans the font folders the first time the toolkit asks
// for a font, on the UI thread, just before the first page can be laid out: about a fifth of the
// work to the first frame. Begun here, before the toolkit starts, that work runs on a worker
// while the toolkit loads its platform plugin. The UI thread calls finish() before it builds its
// first page: had the toolkit asked meanwhile, fontconfig would have read everything twice.
// Destroyed without finish() (a start that failed), it only waits for the worker.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits for the worker, then registers the icon faces (Icons::registerFaces). Needs the
    // QApplication; does nothing the second time.
    void finish();

private:
    std::thread worker_;
};
