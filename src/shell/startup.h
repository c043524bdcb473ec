#pragma once

#include <QString>
#include <QStringList>

// The boxes the program keeps, opened at start in this order.
const QStringList &localBoxNames();

// Start-up's store steps: initialise the local store in `documentsFolder` and open the four boxes
// one after another. Returns the cause of a failure (no folder, a box that cannot be opened,
// another running copy holding a box's lock), or an empty text.
QString openLocalStore(const QString &documentsFolder);

// Points the service client at the configured base address and at the sign-in box's token.
void connectServiceClient();
