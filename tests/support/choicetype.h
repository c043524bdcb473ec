#pragma once

// A drop-down's choice as a column of a test's data table: no choice, or the text chosen. Shared,
// because a type is declared to the meta-type system once per program.

#include <QMetaType>
#include <QString>

#include <optional>

using Choice = std::optional<QString>;
Q_DECLARE_METATYPE(Choice)
