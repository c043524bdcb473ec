/*
 * Pairs the header's two record declarations with their out-of-line definitions.
 */
#include "core/lookupentry.h"

BRINMOOR_RECORD_DEFINE(lookupentry::Named)
BRINMOOR_RECORD_DEFINE(lookupentry::Room)
