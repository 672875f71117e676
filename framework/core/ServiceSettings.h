#pragma once

namespace Zarvik {

// A framework service's own part of the root settings record. Start-up reads and owns the
// root record and provides each part; a service asks for its own record only, so the
// service modules never depend on start-up.
template <class Record> class ServiceSettings {
public:
    using Source = Record& (*)();

    static void Provide(Source source) { SourceSlot() = source; }
    // The defaults while nothing provides the part (no root record linked in).
    static Record& Get() {
        if (Source source = SourceSlot()) return source();
        static Record defaults;
        return defaults;
    }

private:
    static Source& SourceSlot() {
        static Source source = nullptr;
        return source;
    }
};

}  // namespace Zarvik
