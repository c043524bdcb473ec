#pragma once

#include "hotel/hotelrulesprovider.h"
#include "ui/formpage.h"

class DropdownTextFrom;
class TextFromPage;

// The hotel's house rules: eight choices from fixed pairs and the security deposit, in three rows
// of three, and "Update". It loads the rules when it opens (a spinner meanwhile); each control
// starts with the record's value, even one that is not among its options, and an absent value
// starts empty. The page does not reload after an update: it keeps the values just chosen.
class HotelRulesPage : public FormPage {
    Q_OBJECT
public:
    explicit HotelRulesPage(QWidget *parent = nullptr);

    void validationchack();

    // Whether the form is shown (a record with an id has been loaded).
    bool showsForm() const { return built_ && FormPage::showsForm(); }
    const HotelRuleTexts &savedTexts() const { return texts_; }
    QList<DropdownTextFrom *> ruleFields() const { return rules_; }
    TextFromPage *depositField() const { return deposit_; }

private:
    void refresh();
    void buildForm(const hotelrules::HotelRules &record);

    HotelRulesProvider *holder_;
    HotelRuleTexts texts_;
    qint64 id_ = 0;
    bool built_ = false;
    QList<DropdownTextFrom *> rules_;
    TextFromPage *deposit_ = nullptr;
};
