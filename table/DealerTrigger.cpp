/*
 * Copies the weighted choices from the child objects and turns their weights into running sums for
 * Pick to search.
 */
#include "table/DealerTrigger.h"

#include "platform/core/GameObject.h"

void DealerTrigger::Awake() {
    pElements.clear();
    for (engine::GameObject* child : gameObject().children())
        if (auto* e = child->GetComponent<DealerTriggerElement>()) pElements.push_back(e->element);
    InitRates();
}

void DealerTrigger::InitRates() {
    int sum = 0;
    for (Element& e : pElements) {
        sum += e.m_nRate;
        e.m_nRateOrder = sum;
    }
}

// Weights 50 and 30 give sums 50 and 80: r = 79 chooses index 1, r = 80 none.
int DealerTrigger::Pick(int r) const {
    for (std::size_t i = 0; i < pElements.size(); ++i)
        if (pElements[i].m_nRateOrder > r) return static_cast<int>(i);
    return -1;
}
