/*
 * Clamps on reading and on writing; with no tabs the upper bound is raised to 1, since std::clamp
 * needs ordered bounds.
 */
#include "panels/kit/StoredTab.h"

#include <algorithm>

int StoredTab::Clamp(int tab, int tabCount) {
    return std::clamp(tab, 1, std::max(tabCount, 1));
}

int StoredTab::Load(const PrefKey<int>& key, int tabCount) {
    return Clamp(PlayerPrefsManager::Get(key), tabCount);
}

void StoredTab::Save(const PrefKey<int>& key, int tab, int tabCount) {
    PlayerPrefsManager::Set(key, Clamp(tab, tabCount));
}
