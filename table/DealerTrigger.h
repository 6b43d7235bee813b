#pragma once
// The dealer's trigger table, filled in the scene: a DealerTrigger on an object under the
// control's "Triggers" names the key callers pass (`m_szName`: "Bet", "Bell", "Result_W", ...); the
// DealerTriggerElement components on its child objects, in child order, are its weighted choices.
// Each element fires one animation trigger (or none) and may set a float parameter before it and an
// integer sub-animation after it.
//
// Picking: a draw r from 0 to 99 chooses the first element whose cumulative weight
// (`m_nRateOrder`, the sum of the weights up to and including it) exceeds r; weights adding up to
// less than 100 leave a chance of no element at all.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class DealerTrigger : public engine::Component {
public:
    struct Element {
        std::string m_szTriggerName; // empty: fire none
        std::string m_szAniName;     // a float parameter set before the trigger (empty: none)
        float m_fAniNum = 0;
        int m_nRate = 0; // weight in percent
        bool m_bExistSub = false;
        std::string m_szAniNameSub;
        int m_nAniNumSub = 0;
        int m_nRateSub = 0;
        int m_nRateOrder = 0; // computed by InitRates
    };

    std::string m_szName;
    std::vector<Element> pElements;

    // Reads the elements from the child objects (in order) and computes the cumulative weights.
    void Awake() override;
    void InitRates();
    // The index of the element a draw r (0 to 99) chooses, or -1 when none does.
    int Pick(int r) const;
};

// One weighted choice of a DealerTrigger, written on a child object of the trigger's object.
class DealerTriggerElement : public engine::Component {
public:
    DealerTrigger::Element element;
};
