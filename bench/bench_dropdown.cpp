// Opening a drop-down of 30,000 items against opening one of 30, in the same run: from the tap
// (openMenu) to the end of the first complete paint pass of the open list, then closed again.
// The two alternate, the order swapping every round; the figure is the median of the rounds'
// ratios.
//
//   bench_dropdown [ROUNDS]      (21 by default; offscreen unless a display is set)

#include "paintpass.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

QStringList rooms(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("Room %1, floor %2").arg(100 + i).arg(1 + i / 40));
    return items;
}

// Milliseconds from the tap to the painted list.
double open(DropdownTextFrom *field, PaintPass &pass)
{
    pass.forget();
    QElapsedTimer clock;
    clock.start();
    field->openMenu();
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return -1;
    const qint64 end = pass.waitFor(popup, clock);
    const QPointer<QWidget> closing(popup);
    popup->close();
    while (closing)
        QCoreApplication::processEvents();
    return end / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 21;

    Form page;
    auto *layout = new QVBoxLayout(&page);
    auto *small = new DropdownTextFrom({.name = QStringLiteral("Room"), .items = rooms(30)});
    auto *large = new DropdownTextFrom({.name = QStringLiteral("Room"), .items = rooms(30000)});
    layout->addWidget(small);
    layout->addWidget(large);
    layout->addStretch(1);
    page.resize(500, 300);
    page.show();
    PaintPass pass;
    QElapsedTimer shown;
    shown.start();
    pass.waitFor(&page, shown);

    // One opening of each before counting: the first pays for fonts and style.
    open(small, pass);
    open(large, pass);
    QList<double> smallMs, largeMs, ratios;
    for (int i = 0; i < rounds; ++i) {
        double s, l;
        if (i % 2 == 0) {
            s = open(small, pass);
            l = open(large, pass);
        } else {
            l = open(large, pass);
            s = open(small, pass);
        }
        if (s <= 0 || l <= 0) {
            std::fprintf(stderr, "the drop-down did not open\n");
            return 1;
        }
        smallMs.append(s);
        largeMs.append(l);
        ratios.append(l / s);
    }
    std::printf("drop-down, tap to painted list, %d alternating rounds (%s)\n", rounds,
        qPrintable(QGuiApplication::platformName()));
    std::printf("  30 items       median %8.2f ms (min %.2f, max %.2f)\n", median(smallMs),
        *std::min_element(smallMs.begin(), smallMs.end()),
        *std::max_element(smallMs.begin(), smallMs.end()));
    std::printf("  30,000 items   median %8.2f ms (min %.2f, max %.2f)\n", median(largeMs),
        *std::min_element(largeMs.begin(), largeMs.end()),
        *std::max_element(largeMs.begin(), largeMs.end()));
    std::printf("  ratio 30,000 / 30 (median of rounds) %.2f\n", median(ratios));
    return 0;
}
