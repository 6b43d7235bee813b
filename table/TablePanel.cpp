/*
 * Keeps a missing panel's open flag and logs only real changes: a repeated call returns early.
 */
#include "table/TablePanel.h"

#include "platform/core/Log.h"

void NullPanel::Open() {
    if (m_bOpen) return;
    m_bOpen = true;
    engine::Log("> " + m_name + " : opened (not built yet)");
}

void NullPanel::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    engine::Log("> " + m_name + " : closed (not built yet)");
}
