/*
 * Checks and packs wallet requests before they go to the page bridge, and turns the texts the page
 * sends back into events. The static accessors and the callbacks work on the same listener lists,
 * held by the single instance. SendTransaction lets PrepareTransfer validate destination, amount
 * and comment in that order, and only a complete transfer reaches the bridge. Its result covers
 * the preparation alone; any outcome is reported separately through the transaction callbacks.
 * Status texts are parsed by ReadStatus before listeners see them, while the other callback texts
 * are forwarded as they came.
 */
#include "foundation/ton/TonManager.h"

#include <exception>

#include <fmt/format.h>

#include "foundation/ton/TonAmount.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/PageBridge.h"

TonManager::StatusChangedCallback& TonManager::onStatusChanged() {
    return instance()->m_onStatusChanged;
}
TonManager::ConnectErrorCallback& TonManager::onConnectError() {
    return instance()->m_onConnectError;
}
TonManager::TransactionedCallback& TonManager::onSendedTransaction() {
    return instance()->m_onSendedTransaction;
}
TonManager::TransactionErrorCallback& TonManager::onSendTransactionError() {
    return instance()->m_onSendTransactionError;
}

void TonManager::InitTonConnect(std::string_view manifestUrl, std::string_view redirectUrl) {
    // The manager's object name goes along as the target by which the page addresses its
    // callbacks.
    const std::string& target = instance()->gameObject().name();
    engine::Log(fmt::format("> Ton : {0}, {1}, {2}", manifestUrl, redirectUrl, target));
    engine::PageBridge::Current().InitTonConnect(manifestUrl, redirectUrl, target);
}

bool TonManager::IsTonConnected() {
    return engine::PageBridge::Current().IsTonConnected();
}

void TonManager::ConnectToWallet() {
    engine::PageBridge::Current().ConnectToWallet();
}

void TonManager::DisconnectToWallet() {
    engine::PageBridge::Current().DisconnectToWallet();
}

// Touches neither the bridge nor the listeners, so it can also be used just to check a transfer.
TonManager::Transfer TonManager::PrepareTransfer(std::string_view destination, std::string_view tradeId,
                                                 std::string_view tonAmount) {
    Transfer transfer;
    transfer.destination = ton::TonAddress::Parse(destination);
    // A friendly destination keeps its bounce and network flags; a raw one gets the usual form.
    ton::AddressFlags flags = ton::TonAddress::FriendlyFlags(destination).value_or(ton::AddressFlags{});
    // A destination in the standard alphabet is rewritten, so the text handed over may differ from
    // the one given while naming the same account.
    flags.urlSafe = true;
    transfer.destinationText = transfer.destination.ToFriendly(flags);
    const std::optional<std::uint64_t> nano = ton::NanoFromTonText(tonAmount);
    // Zero is a readable amount for NanoFromTonText, so it has to be refused here.
    if (!nano || *nano == 0)
        throw ton::TonFormatError(
            fmt::format("\"{0}\" is not a TON amount above 0 with at most 9 decimals", tonAmount));
    transfer.nano = *nano;
    transfer.body = ton::CommentCell(tradeId);
    return transfer;
}

bool TonManager::SendTransaction(std::string_view destination, std::string_view tradeId,
                                 std::string_view tonAmount) {
    Transfer transfer;
    try {
        transfer = PrepareTransfer(destination, tradeId, tonAmount);
    } catch (const ton::TonFormatError& e) {
        engine::LogWarning(fmt::format("# Ton SendTransaction refused : {0}", e.what()));
        // Listeners run before false is returned, so a caller that also listens learns of the same
        // refusal twice.
        onSendTransactionError().Raise(e.what());
        return false;
    }
    // The amount travels as a whole number of nano in decimal text: "0.5" is sent as "500000000".
    engine::PageBridge::Current().SendTonTransaction(transfer.destinationText, std::to_string(transfer.nano),
                                                     transfer.body.ToBocBase64());
    return true;
}

std::optional<Wallet> TonManager::ReadStatus(const std::string& text) {
    // Compared exactly and before parsing; a null with blanks around it is refused below.
    if (text == "null") return std::nullopt;
    const wire::Json json = engine::ParseJson<wire::Json>(text);
    if (!json.is_object()) throw wire::RecordError("the wallet status is not a JSON object");
    const wire::Json* account = wire::FindKey(json, "account");
    if (!account || !account->is_object()) throw wire::RecordError("the wallet status has no account");
    Wallet wallet = wire::FromJson<Wallet>(json);
    // Either textual form is accepted; an empty address throws, so a returned wallet has a parsed
    // one.
    wallet.address = ton::TonAddress::Parse(wallet.account.address);
    return wallet;
}

void TonManager::OnStatusChanged(const std::string& text) {
    std::optional<Wallet> wallet;
    try {
        wallet = ReadStatus(text);
    } catch (const std::exception& e) {
        // The page's text is not logged: it describes the player's wallet.
        engine::LogWarning(fmt::format("# Ton OnStatusChanged : not a wallet ({0})", e.what()));
        m_onConnectError.Raise(std::string("The wallet status could not be read"));
        return;
    }
    // Raised outside the try block, so an exception from a listener is not mistaken for an
    // unreadable status. An empty wallet is a valid report here.
    m_onStatusChanged.Raise(wallet);
}

void TonManager::OnConnectError(const std::string& text) {
    m_onConnectError.Raise(text);
}

void TonManager::OnSendedTransaction(const std::string& text) {
    m_onSendedTransaction.Raise(text);
}

void TonManager::OnSendTransactionError(const std::string& text) {
    m_onSendTransactionError.Raise(text);
}

// At exactly 8 characters nothing is hidden: "abcdefgh" becomes "abcd...efgh".
std::string TonManager::ProcessWalletAddress(std::string_view address) {
    if (address.size() < 8) return std::string(address);
    return fmt::format("{0}...{1}", address.substr(0, 4), address.substr(address.size() - 4));
}
