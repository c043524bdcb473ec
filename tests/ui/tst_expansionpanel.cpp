// The radio expansion-panel list: which panel is open, the gaps around it, rebuilds and nesting.

#include "support/testenv.h"
#include "ui/customexpansionpanellist.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The fixed height makes a fully opened body add a known 60 to its panel, whatever height the
// label's text would ask for.
QWidget *textBody(const QString &text, int height = 60)
{
    auto *body = new QLabel(text);
    body->setFixedHeight(height);
    return body;
}

// Without a body of its own the panel gets a label: value "a" reads "body of a". The tests tap the
// title itself, so each panel is made with canTapOnHeader set.
CustomExpansionPanelRadio panel(const QString &value, QWidget *body = nullptr)
{
    CustomExpansionPanelRadio p;
    p.value = value;
    // The value is captured by copy because the list calls the builder after this function has
    // returned, and again when the panel's open state changes.
    p.headerBuilder = [value](bool open) {
        auto *label = new QLabel(value + (open ? QStringLiteral(" (open)") : QString()));
        label->setObjectName(QStringLiteral("header"));
        return label;
    };
    p.body = body ? body : textBody(QStringLiteral("body of ") + value);
    p.canTapOnHeader = true;
    return p;
}

QList<CustomExpansionPanelRadio> panels(const QStringList &values)
{
    QList<CustomExpansionPanelRadio> out;
    for (const QString &v : values)
        out.append(panel(v));
    return out;
}

// The list comes back without a parent, so the caller must own it: the tests hold it in a
// unique_ptr, except the nested one, which its holder's layout takes over.
CustomExpansionPanelList *makeList(const QStringList &values, int durationMs = 120)
{
    return new CustomExpansionPanelList(CustomExpansionPanelList::Options {
        .children = panels(values),
        .animationDuration = durationMs,
        .expandedHeaderPadding = QMargins(),
        .elevation = 0,
    });
}

// Asks every index instead of reading expandedValue(), since panels with equal values are open at
// the same time: with "b" open, {"a", "b", "b"} gives {1, 2}.
QList<int> openIndexes(const CustomExpansionPanelList &list)
{
    QList<int> open;
    for (int i = 0; i < list.count(); ++i)
        if (list.isChildExpanded(i))
            open.append(i);
    return open;
}

// Reports failure through its result because QVERIFY leaves with a plain return, which a function
// returning bool cannot use. Callers wrap the call in QVERIFY.
bool tapHeader(CustomExpansionPanelList &list, int index)
{
    // A tap on the header's content (its title), not only on the row's free space, once the
    // header is on screen.
    QWidget *header = list.header(index);
    // In a nested list the header appears only once the outer panel has opened, so a click sent at
    // once could come too early.
    if (!QTest::qWaitFor([header] { return header->isVisible(); }))
        return false;
    QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
    return true;
}

} // namespace

class TestExpansionPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void tapsFollowTheRadioRule_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("open");
        // Panel i has the key 2 * i and the gap after it 2 * i + 1, so the odd keys are the gaps.
        // With three panels and the middle one open, gaps 1 and 3 join 0, 2 and 4.
        QTest::addColumn<QList<int>>("keys");

        const QStringList three {"a", "b", "c"};
        QTest::newRow("nothing open at first")
            << three << QList<int> {} << QList<int> {} << QList<int> {0, 2, 4};
        QTest::newRow("first: gap after it only")
            << three << QList<int> {0} << QList<int> {0} << QList<int> {0, 1, 2, 4};
        QTest::newRow("last: gap before it only")
            << three << QList<int> {2} << QList<int> {2} << QList<int> {0, 2, 3, 4};
        QTest::newRow("middle: gaps on both sides")
            << three << QList<int> {1} << QList<int> {1} << QList<int> {0, 1, 2, 3, 4};
        // The tap on 0 brings gap 1; the tap on 2 closes that panel, so gap 1 goes and gap 3
        // comes.
        QTest::newRow("another closes the open one")
            << three << QList<int> {0, 2} << QList<int> {2} << QList<int> {0, 2, 3, 4};
        QTest::newRow("tapping the open one closes it")
            << three << QList<int> {1, 1} << QList<int> {} << QList<int> {0, 2, 4};
        QTest::newRow("one panel never has a gap")
            << QStringList {"a"} << QList<int> {0} << QList<int> {0} << QList<int> {0};
        // Both "b" panels open from one tap, with gap 3 between them as well as gap 1 before them.
        // Nothing follows the last panel, so there is no key 5.
        QTest::newRow("equal values open together")
            << QStringList {"a", "b", "b"} << QList<int> {1} << QList<int> {1, 2}
            << QList<int> {0, 1, 2, 3, 4};
        // The second tap lands on the other "b", which counts as open already, so it closes both.
        QTest::newRow("equal values close together")
            << QStringList {"a", "b", "b"} << QList<int> {1, 2} << QList<int> {}
            << QList<int> {0, 2, 4};
    }

    void tapsFollowTheRadioRule()
    {
        QFETCH(QStringList, values);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, open);
        QFETCH(QList<int>, keys);

        std::unique_ptr<CustomExpansionPanelList> list(makeList(values));
        list->resize(300, 400);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        for (int index : taps)
            QVERIFY(tapHeader(*list, index));
        // State and keys are compared without waiting: they must change with the tap itself, while
        // only the sizes follow the animation.
        QCOMPARE(openIndexes(*list), open);
        QCOMPARE(list->sliceKeys(), keys);
        QCOMPARE(list->expandedValue().has_value(), !open.isEmpty());
        // The first open index is enough, as panels open together share one value. With none open
        // there is no index to look up.
        if (!open.isEmpty())
            QCOMPARE(*list->expandedValue(), values.at(open.first()));
    }

    void theWholeHeaderRowIsTheTarget()
    {
        std::unique_ptr<CustomExpansionPanelList> list(makeList({"a", "b"}));
        list->resize(300, 400);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // The far right of the row, where the expand icon stands.
        QAbstractButton *row = list->tapTarget(1);
        // Five pixels from the right edge and halfway down, the click misses the centred point
        // that tapHeader() uses.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 5, row->height() / 2));
        QVERIFY(list->isChildExpanded(1));
        // The keyboard reaches the header too.
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Space);
        QVERIFY(!list->isChildExpanded(1));
    }

    // The list is never shown here: handlePressed() changes the state directly. Its first argument
    // is the state before the press, so false opens the panel and true closes it.
    void headerIsBuiltForTheOpenState()
    {
        std::unique_ptr<CustomExpansionPanelList> list(makeList({"a", "b"}));
        list->handlePressed(false, 0);
        // The header is fetched anew after each press, because a pointer kept from before could
        // belong to a header that has been replaced.
        QCOMPARE(qobject_cast<QLabel *>(list->header(0))->text(), QStringLiteral("a (open)"));
        QCOMPARE(qobject_cast<QLabel *>(list->header(1))->text(), QStringLiteral("b"));
        list->handlePressed(true, 0);
        QCOMPARE(qobject_cast<QLabel *>(list->header(0))->text(), QStringLiteral("a"));
    }

    void openPanelShowsItsBodyApartFromItsNeighbours()
    {
        std::unique_ptr<CustomExpansionPanelList> list(makeList({"a", "b", "c"}));
        list->resize(300, 500);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QWidget *body = list->body(1);
        QVERIFY(!body->isVisible());
        // Taken before the press, as the baseline for both the opened height and the return to the
        // closed one.
        const int closedHeight = list->sizeHint().height();

        list->handlePressed(false, 1);
        QTRY_VERIFY(body->isVisible());
        // Once the animation has run: the body in full, 16 above and 16 below the open panel,
        // and no dividers beside it.
        const int grown = body->height() + 2 * CustomExpansionPanelList::gapHeight - 2;
        // With a body of 60 and gaps of 16 the list grows by 60 + 32 - 2 = 90; the 2 stands for
        // the two one-pixel dividers that give way to the gaps.
        QTRY_COMPARE(list->sizeHint().height(), closedHeight + grown);
        // All positions are mapped into the list's coordinates, since rows and body may have
        // different parents and their own y values could not be compared.
        const auto top = [&](int i) { return list->tapTarget(i)->mapTo(list.get(), QPoint()).y(); };
        // The lower gap runs from the body's bottom edge to the next row, the upper one from the
        // bottom of row 0 to row 1. The first check waits for the layout to settle, so the second
        // needs no wait.
        QTRY_COMPARE(top(2) - (body->mapTo(list.get(), QPoint()).y() + body->height()),
            CustomExpansionPanelList::gapHeight);
        QCOMPARE(
            top(1) - (top(0) + list->tapTarget(0)->height()), CustomExpansionPanelList::gapHeight);

        list->handlePressed(true, 1);
        QTRY_VERIFY(!body->isVisible());
        QTRY_COMPARE(list->sizeHint().height(), closedHeight);
    }

    void rebuildKeepsTheOpenPanelByValue()
    {
        std::unique_ptr<CustomExpansionPanelList> list(makeList({"a", "b", "c"}));
        list->handlePressed(false, 1);

        list->setChildren(panels({"c", "b", "a"}));
        // "b" is at index 1 in both orders, so this alone does not tell a remembered value from a
        // remembered index; the next two rebuilds do.
        QCOMPARE(openIndexes(*list), QList<int> {1});
        QCOMPARE(list->sliceKeys(), (QList<int> {0, 1, 2, 3, 4}));

        // Without a panel of that value none is open, yet the list still remembers it.
        list->setChildren(panels({"a", "c"}));
        // Index 1 exists here but holds "c", so it must stay closed.
        QCOMPARE(openIndexes(*list), QList<int> {});
        // "b" now stands at index 0 and opens without a press, which only a remembered value can
        // bring about.
        list->setChildren(panels({"b"}));
        QCOMPARE(openIndexes(*list), QList<int> {0});
    }

    void rebuildMovesBodiesHandedInAgain()
    {
        std::unique_ptr<CustomExpansionPanelList> list(makeList({}));
        // A QPointer turns null when its widget is destroyed, so it can be tested after the
        // rebuild where a plain pointer would dangle.
        QPointer<QWidget> kept = textBody("kept");
        QPointer<QWidget> dropped = textBody("dropped");
        list->setChildren({panel("a", kept), panel("b", dropped)});
        // The same body belongs to the old panel and the new one. It has to leave the old row
        // before that row is destroyed, or it would go with its parent.
        list->setChildren({panel("a", kept)});
        // Widgets released with deleteLater() live until this event is delivered, so it is sent by
        // hand before looking at what is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        QVERIFY(!dropped);
        QCOMPARE(list->body(0), kept.data());
    }

    void nestedListsKeepTheirOwnOpenPanel()
    {
        // The inner list repeats the outer list's values.
        auto *inner = makeList({"a", "b"});
        // Adding the list to this layout makes it a child of the holder, which then owns it.
        auto *innerHolder = new QWidget;
        (new QVBoxLayout(innerHolder))->addWidget(inner);
        std::unique_ptr<CustomExpansionPanelList> outer(new CustomExpansionPanelList(
            CustomExpansionPanelList::Options {.children = {panel("a", innerHolder), panel("b")},
                .animationDuration = 120,
                .expandedHeaderPadding = QMargins(),
                .elevation = 0}));
        outer->resize(300, 500);
        outer->show();
        QVERIFY(QTest::qWaitForWindowExposed(outer.get()));

        QVERIFY(tapHeader(*outer, 0));
        QTRY_VERIFY(inner->isVisible());
        // Opening the outer "a" must not open the inner "a", although the values are equal.
        QCOMPARE(openIndexes(*inner), QList<int> {});
        QVERIFY(tapHeader(*inner, 1));
        QCOMPARE(openIndexes(*outer), QList<int> {0});
        QCOMPARE(openIndexes(*inner), QList<int> {1});
        // Now the inner "a" is tapped while the outer "a" is open. If the two lists shared their
        // state, this would close the outer panel.
        QVERIFY(tapHeader(*inner, 0));
        QCOMPARE(openIndexes(*outer), QList<int> {0});
        QCOMPARE(openIndexes(*inner), QList<int> {0});

        // Opening the inner panel grows the outer body with it.
        QTRY_COMPARE(innerHolder->height(), innerHolder->sizeHint().height());

        // Closing the outer panel leaves the inner list's state as it was.
        QVERIFY(tapHeader(*outer, 0));
        // Checked before the wait, then the body is given time to disappear: closing hides the
        // inner list but does not reset it.
        QCOMPARE(openIndexes(*inner), QList<int> {0});
        QTRY_VERIFY(!inner->isVisible());
    }
};

QTEST_MAIN(TestExpansionPanel)
#include "tst_expansionpanel.moc"
