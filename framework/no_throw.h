// no_throw.h - running a library routine's body so that no exception leaves the routine.
//
// The routines build strings, lists and items, whose allocations may throw; a routine's
// caller gets its failure answer instead.
#pragma once

template <class R, class F>
R NoThrow(R failure, F&& body) {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <class F>
void NoThrowVoid(F&& body) {
    try {
        body();
    } catch (...) {
    }
}
