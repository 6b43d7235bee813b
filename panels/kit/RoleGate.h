#pragma once
// RoleGate: the roles of the player data record as the panels check them, and the operator
// flags the panels send: a flag asked for by a player without the role is sent as false. The
// server decides what the flags may do; this only keeps the client from asking.
class RoleGate {
public:
    static bool Cash();  // not a guest
    static bool Admin(); // user type above 1000
    static bool Super(); // user type 1001 or 1005
    static bool AdminFlag(bool wanted) { return wanted && Admin(); }
    static bool SuperFlag(bool wanted) { return wanted && Super(); }
};
