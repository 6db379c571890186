#pragma once

namespace tolvane::com {

// The calling thread's single-threaded COM apartment while this object lives: the one way
// the server, its host programs, benchmarks and tests enter COM. Throws the failure's HRESULT as a
// run-time error (ThrowIfFailed) when the thread cannot enter one.
class Apartment {
public:
    Apartment();
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

} // namespace tolvane::com
