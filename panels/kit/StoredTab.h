#pragma once
// StoredTab: a tabbed panel's remembered tab. The stored value is read back clamped to the tabs
// the panel has (a stored 0 or a tab of an older build with more tabs never selects a missing
// tab); the panel writes it when it is closed.
#include "foundation/PlayerPrefsManager.h"

class StoredTab {
public:
    // Tabs are numbered from 1 to tabCount.
    static int Load(const PrefKey<int>& key, int tabCount);
    static void Save(const PrefKey<int>& key, int tab, int tabCount);
    static int Clamp(int tab, int tabCount);
};
