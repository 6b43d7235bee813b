/*
 * Roles are read from DataManager at each call, so a changed record takes effect immediately.
 */
#include "panels/kit/RoleGate.h"

#include "foundation/DataManager.h"

bool RoleGate::Cash() {
    return DataManager::instance()->IS_CASH_USER();
}
bool RoleGate::Admin() {
    return DataManager::instance()->IS_ADMIN_USER();
}
bool RoleGate::Super() {
    return DataManager::instance()->IS_ADMIN_SUPER();
}
