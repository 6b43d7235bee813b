#pragma once
// Every packet record of the link, by topic. Each record is a plain struct whose WIRE_RECORD list
// is its JSON object, key by key (link/Record.h has the rules).
#include "link/packets/AdminPackets.h"
#include "link/packets/AssetPackets.h"
#include "link/packets/ExchangePackets.h"
#include "link/packets/FriendPackets.h"
#include "link/packets/GiftPackets.h"
#include "link/packets/ItemPackets.h"
#include "link/packets/LottoPackets.h"
#include "link/packets/MatePackets.h"
#include "link/packets/RankerPackets.h"
#include "link/packets/RankingPackets.h"
#include "link/packets/RoomPackets.h"
#include "link/packets/RoundPackets.h"
#include "link/packets/SessionPackets.h"
#include "link/packets/WireEnums.h"
