#pragma once

namespace quorvel::platform {

// Lets a test put its own implementation of a platform service in place of the real one.
// Production code never installs anything; Service::current() then answers with the real
// Qt implementation.
template <class Service>
class Replaceable {
public:
    static void install(Service* fake) { fake_ = fake; }

protected:
    static Service* installed() { return fake_; }

private:
    // Only the service itself derives from this.
    Replaceable() = default;
    friend Service;

    inline static Service* fake_ = nullptr;
};

// Installs a fake for the lifetime of a test scope, then restores the real service.
template <class Service>
class ScopedFake {
public:
    explicit ScopedFake(Service& fake) { Service::install(&fake); }
    ~ScopedFake() { Service::install(nullptr); }
    ScopedFake(const ScopedFake&) = delete;
    ScopedFake& operator=(const ScopedFake&) = delete;
};

}  // namespace quorvel::platform
