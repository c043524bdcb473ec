/*
 * Gives the shared item form its wording for creating an item and passes the form's values, with
 * the chosen photo's path, to the holder's newiteam.
 */
#include "restaurant/newiteamspage.h"

#include "restaurant/iteamprovider.h"

NewIteamsPage::NewIteamsPage(QWidget *parent)
    : IteamFormPage({.title = QStringLiteral("New Iteam"),
                        .button = QStringLiteral("Save"),
                        .typeLabel = QStringLiteral("Food Type"),
                        .typeHint = QStringLiteral("Select Food Type"),
                        .categoryHint = QStringLiteral("Select Category"),
                        .succeeded = QStringLiteral("Iteam Created Successfull"),
                        .failed = QStringLiteral("Iteam Created Unsuccessfull")},
        {}, parent)
{
    refresh();
}

void NewIteamsPage::send(
    const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done)
{
    // The two ids arrive as arguments; the other values are read at the moment of the call.
    holder()->newiteam(description(), categoryId, typeId, holder()->chosenPhotoPath(), name(),
        price(), std::move(done));
}
