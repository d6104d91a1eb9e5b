// smbios_walk.h - the walk over the host's SMBIOS structures of one type, instance by instance.
#pragma once

#include "framework/types.h"
#include "module/entry_points.h"

// The host ends a walk with null; a host that never does is cut off here.
const int kMaxSmbiosInstances = 0x10000;

// Calls visit(pStructure, nInstance) for instance 0, 1, 2, ... of nType until the host
// returns null, and returns the number of structures the host returned.
template <class VISIT>
int WalkSmbiosStructures(int nType, VISIT visit) {
    int nInstance = 0;
    for (; nInstance < kMaxSmbiosInstances; ++nInstance) {
        const BYTE* pStructure = GetSmbiosStructure(nType, nInstance);
        if (pStructure == nullptr) break;
        visit(pStructure, nInstance);
    }
    return nInstance;
}
