#pragma once
// Every packet record of the link, by topic. Each record is a plain struct whose WIRE_RECORD list
// is its JSON object, key by key (wire/Record.h has the rules).
#include "wire/packets/AdminPackets.h"
#include "wire/packets/AssetPackets.h"
#include "wire/packets/ExchangePackets.h"
#include "wire/packets/FriendPackets.h"
#include "wire/packets/GiftPackets.h"
#include "wire/packets/ItemPackets.h"
#include "wire/packets/LottoPackets.h"
#include "wire/packets/MatePackets.h"
#include "wire/packets/RankerPackets.h"
#include "wire/packets/RankingPackets.h"
#include "wire/packets/RoomPackets.h"
#include "wire/packets/RoundPackets.h"
#include "wire/packets/SessionPackets.h"
#include "wire/packets/WireEnums.h"
