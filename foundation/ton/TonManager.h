#pragma once
// TonManager: the client's side of the TON Connect wallet bridge. It asks the page (through
// engine::PageBridge) to connect, disconnect and send a transfer; the page reports back by
// calling the callback methods below on this object by name (PageCallbacks routes them), and
// TonManager turns them into four events the TON exchange panel listens to. It keeps no state of
// its own beyond its listeners. This program has no page: no wallet is ever connected, and every
// transfer is prepared and then handed to nobody.
//
// A transfer is prepared exactly: the destination parsed as a TON address, the amount read from
// its decimal text into nano units (10^-9 TON) without a detour through a binary real, and the
// body the standard text-comment cell carrying the trade id. A transfer that cannot be prepared
// (an unreadable destination or amount, a comment that does not fit one cell) goes nowhere and
// raises onSendTransactionError with the reason; a status report that is not a wallet raises
// onConnectError, so the panel hears of both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"
#include "foundation/ton/TonCell.h"
#include "foundation/ton/TonEvent.h"
#include "foundation/ton/TonRecords.h"

class TonManager : public MonoSingleton<TonManager> {
public:
    using StatusChangedCallback = TonEvent<const std::optional<Wallet>&>;
    using ConnectErrorCallback = TonEvent<const std::string&>;
    using TransactionedCallback = TonEvent<const std::string&>;
    using TransactionErrorCallback = TonEvent<const std::string&>;

    // The four events (of this world's manager; made on first use).
    static StatusChangedCallback& onStatusChanged();
    static ConnectErrorCallback& onConnectError();
    static TransactionedCallback& onSendedTransaction();
    static TransactionErrorCallback& onSendTransactionError();

    // --- calls towards the page ---
    static void InitTonConnect(std::string_view manifestUrl, std::string_view redirectUrl);
    static bool IsTonConnected();
    static void ConnectToWallet();
    // Prepares the transfer of `tonAmount` (decimal text, e.g. "0.5") to `destination` with the
    // trade id as its comment and hands it to the page. Returns whether it was prepared.
    static bool SendTransaction(std::string_view destination, std::string_view tradeId,
                                std::string_view tonAmount);
    static void DisconnectToWallet();

    struct Transfer {
        ton::TonAddress destination;
        std::string destinationText; // user-friendly, as handed to the page
        std::uint64_t nano = 0;
        ton::TonCell body;
    };
    // Throws ton::TonFormatError when a part cannot be prepared.
    static Transfer PrepareTransfer(std::string_view destination, std::string_view tradeId,
                                    std::string_view tonAmount);

    // --- callbacks from the page ---
    void OnStatusChanged(const std::string& text);
    void OnConnectError(const std::string& text);
    void OnSendedTransaction(const std::string& text);
    void OnSendTransactionError(const std::string& text);

    // The wallet of a status text: nothing for "null"; throws (wire::RecordError, a JSON error or
    // ton::TonFormatError) for a text that is not a wallet object with a readable account address.
    static std::optional<Wallet> ReadStatus(const std::string& text);

    // Fewer than 8 characters unchanged; otherwise the first 4, "..." and the last 4.
    static std::string ProcessWalletAddress(std::string_view address);

private:
    StatusChangedCallback m_onStatusChanged;
    ConnectErrorCallback m_onConnectError;
    TransactionedCallback m_onSendedTransaction;
    TransactionErrorCallback m_onSendTransactionError;
};
