#include "table/DealerControl.h"

void DealerControl::Keep(std::string szName, std::string szArg) {
    m_Last = {std::move(szName), std::move(szArg)};
    auto& [count, last] = m_Calls[m_Last.szName];
    ++count;
    last = m_Last;
    m_History.push_back(m_Last);
    if (m_History.size() > kHistory) m_History.pop_front();
}

int DealerControl::Count(std::string_view szName) const {
    auto it = m_Calls.find(szName);
    return it == m_Calls.end() ? 0 : it->second.first;
}

DealerControl::Call DealerControl::Last(std::string_view szName) const {
    auto it = m_Calls.find(szName);
    return it == m_Calls.end() ? Call{} : it->second.second;
}
