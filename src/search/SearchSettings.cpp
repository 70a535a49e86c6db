/*
 * Defines the one record that SearchText and ReplaceAtOnce both read.
 */
#include "search/SearchSettings.h"

SearchSettingsRecord SearchSettings;
