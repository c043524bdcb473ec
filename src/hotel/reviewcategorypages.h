#pragma once

// The pages of the two kinds of review categories, hotel and room. They are built alike; a
// ReviewCategoryKind holds every difference, and the named pages of each kind derive from the
// three pages here.

#include "ui/crud.h"
#include "ui/formpage.h"
#include "ui/listpage.h"
#include "ui/pagecontrollerprovider.h"

#include <QString>

#include <functional>
#include <optional>

class TextFromPage;

struct ReviewCategoryKind {
    QString title; // of all three pages
    QString updatePage; // the update page's name in the table of pages
    bool dragScrolling = false; // the list can be dragged sideways with the mouse
    // The new page: an empty name gives this error text (empty: the outline alone).
    QString newEmptyMessage;
    // The new page's spinner follows the holder's busy flag (else the page's own saving flag).
    bool newUsesHolderBusy = false;
    // The new page's "Save" is the toolkit's default raised button (else the dark form button).
    bool newDefaultButton = false;
    // The update page's field spans the page (else half the window, centred).
    bool updateFullWidth = false;

    // The kind's rows over the holder's list, and its four operations.
    std::function<ListPage::Rows()> rows;
    std::function<void(crud::Completion)> fetch;
    std::function<void(const QString &name, QWidget *page, crud::Completion)> create;
    std::function<void(const QString &name, QWidget *page, qint64 id, crud::Completion)> update;
    std::function<void(qint64 id, crud::Completion)> remove;

    static const ReviewCategoryKind &hotel();
    static const ReviewCategoryKind &room();
};

// The list: "Name" and "Action", striped, scrolling sideways and down; edit opens the kind's
// update page with the row's record, delete asks first and reloads the list whatever the outcome.
class ReviewCategoryListPage : public ListPage {
    Q_OBJECT
protected:
    explicit ReviewCategoryListPage(const ReviewCategoryKind &kind, QWidget *parent = nullptr);

private:
    static Options options(const ReviewCategoryKind &kind);
};

// The form that creates a category: "Name", half as wide as the window and centred, and "Save".
// The page stays as it is after the save.
class NewReviewCategoryPage : public FormPage {
    Q_OBJECT
public:
    void validationchack();
    TextFromPage *nameField() const { return nameField_; }

protected:
    explicit NewReviewCategoryPage(const ReviewCategoryKind &kind, QWidget *parent = nullptr);

private:
    const ReviewCategoryKind &kind_;
    TextFromPage *nameField_;
    QString name_;
};

// The form that changes a category, opened with a copy of its record: "Name" starts as its name
// ("" when it has none); "Update" sends it and then reloads the kind's list. A back arrow returns
// to the previous page.
class UpdateReviewCategoryPage : public FormPage {
    Q_OBJECT
public:
    void validationchack();
    void redirectpage(const PageDescriptor &page);
    TextFromPage *nameField() const { return nameField_; }

protected:
    UpdateReviewCategoryPage(const ReviewCategoryKind &kind, std::optional<qint64> id,
        const std::optional<QString> &name, QWidget *parent = nullptr);
    // Loads the kind's list again (refreshdata / refrshdata of the named pages).
    void reloadList();

private:
    const ReviewCategoryKind &kind_;
    std::optional<qint64> id_;
    TextFromPage *nameField_;
    QString name_;
};
