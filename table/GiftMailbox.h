#pragma once
// GiftMailbox: what the table scene asks of its mailbox beyond opening and closing. The controller
// reaches it through its m_GiftPanel slot: the asset labels follow the player's assets, and a gift
// the server has confirmed is marked on its row.
class GiftMailbox {
public:
    virtual ~GiftMailbox() = default;
    // The chip and Mine labels from the player data record.
    virtual void UpdateAsset() = 0;
    // Marks the row of that serial as received, when it is shown.
    virtual void Received(int nSn) = 0;
};
