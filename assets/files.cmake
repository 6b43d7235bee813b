# The text assets that ship with the program, as paths under assets/. The build copies them into
# the build tree's asset folder next to the generated art and sound.
set(TOLVANE_TEXT_ASSETS
  Table/tb_Dice_Block.xml
  Table/tb_Dice_Item.xml
  Table/tb_gamestring.xml
  Scenes/Login.xml
  Scenes/Lobby.xml
  Templates/FlyChip.xml
  Templates/GetInChip.xml
  Templates/DigitalPrize.xml
  Templates/DealerStage.xml
  Templates/DealerFlash.xml
  Templates/DiceLogRow.xml
  Templates/PrizeChip.xml
  Templates/RoundHud.xml
  Templates/BlockWide.xml
  Templates/BlockSum.xml
  Templates/BlockFace.xml
  Templates/BlockChip.xml
  Templates/PanelButton.xml
  Templates/ChatWindow.xml
  Templates/EmoticonBoard.xml
  Templates/EmoticonSlot.xml
  Templates/Panels/DailyJackpotSlot.xml
  Templates/Panels/WeeklyMineSlot.xml
  Templates/Panels/MonthlyMentorSlot.xml
  Templates/Panels/EventRanksPanel.xml
  Templates/Panels/MorePanel.xml
  Templates/RoomPanel.xml
  Templates/RoomSlot.xml
  Templates/RoomDot.xml
  Templates/BasicManager.xml
  # The items panels.
  Templates/Panels/ItemShopSlot.xml
  Templates/Panels/ItemSlot.xml
  Templates/Panels/ItemSlotNft.xml
  Templates/Panels/ItemPanel.xml
  # The friends panels.
  Templates/Panels/FriendSlot.xml
  Templates/Panels/SendChipSlot.xml
  Templates/Panels/FriendPanel.xml
  # The admin and mail panels.
  Templates/Panels/GiftSlot.xml
  Templates/Panels/GiftPanel.xml
  Templates/Panels/AssetRankSlot.xml
  Templates/Panels/AdminAssetRankPanel.xml
  Templates/Panels/AdminPanel.xml
  Templates/DiceTray.xml
  Templates/Die.xml
  Templates/DieBounceFx.xml
  Templates/ShowPanel.xml
  Templates/LottoBall.xml
  Templates/LottoWinBall.xml
  Templates/LottoWinner.xml
  Templates/LottoWinnerSlot.xml
  Templates/RankShowSlot.xml
  # The ranks panels.
  Templates/Panels/RankerPanel.xml
  Templates/Panels/ProfitRankSlot.xml
  Templates/Panels/JackpotRankSlot.xml
  Templates/Panels/LottoRankSlot.xml
  Templates/Panels/RanksPanel.xml
  Templates/Panels/RankPickerEntry.xml
  Templates/Panels/RankPicker.xml
  # The lotto panels.
  Templates/Panels/LottoHistorySlot.xml
  Templates/Panels/LottoPanel.xml
  # The jackpot panels.
  Templates/Panels/JackpotPanel.xml
  Templates/Panels/LuckyBag.xml
  # The mate panels.
  Templates/Panels/MateSlot.xml
  Templates/Panels/MatePanel.xml
  # The money panels.
  Templates/Panels/QrEncodePanel.xml
  Templates/Panels/ChargeChipPanel.xml
  # The ton panels.
  Templates/Panels/ExchangeTonPanel.xml
)
