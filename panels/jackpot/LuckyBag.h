#pragma once
// LuckyBag: the bag of the lucky-bag event (template "Panels/LuckyBag"). While a round of the
// event is open it drifts over the table toward random points by critically damped smoothing; a
// tap sends the player's shot ("LuckyShot", the server judges it whatever the bag's look), plays
// the shot effect and hides the widget 2 s later. The controller opens it on each announcement
// and closes it on the result, 7 s after the announcement and on entering a table.
//
// Each delayed close carries the round it was made for, so a bag reopened by a later round
// inside that time is not hidden early. The component's object stays active (it is registered
// into the controller's m_LuckyBag slot when it is made); `objWidget` is the whole widget.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "table/TableLuckyBag.h"
#include "table/TablePanel.h"

class LuckyBag : public engine::Component, public TablePanel, public TableLuckyBag {
public:
    // The shot effect shows this long before the widget hides.
    static constexpr double kShotSeconds = 2.0;
    // A target this close is reached: the next one is drawn.
    static constexpr float kReachedDistance = 5.0f;

    engine::Handle<engine::GameObject> objWidget;
    engine::Handle<engine::GameObject> objBagRoot;
    engine::Handle<engine::GameObject> objBagEnable;
    engine::Handle<engine::GameObject> objBagDisable;
    engine::Handle<engine::GameObject> objBagShot;
    glm::vec3 areaSize{1080.0f, 1080.0f, 0.0f};
    float speed = 500.0f;
    float smoothTime = 0.01f;
    glm::vec3 targetPosition{0.0f};
    glm::vec3 velocity{0.0f};

    static engine::ComponentKind Kind();

    void Awake() override;
    void Update() override;

    // TableLuckyBag.
    void InitSet(const pktLucky_BroadAnnounce& pkt) override;
    void CloseRound(int nRound) override;

    void OnClickBag();
    void CloseBag();

    // TablePanel: Open shows the widget as it stands (InitSet is the round's opening).
    void Open() override;
    void Close() override { CloseBag(); }
    bool IsOpen() const override;

    int round() const { return m_nRound; }

    // One step of critically damped smoothing from `current` toward `target`: `velocity` is
    // carried from step to step, the approach takes about `smoothTime`, no faster than `maxSpeed`,
    // and never overshoots the target.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);

private:
    void NewTarget();
    int m_nRound = 0;
};
