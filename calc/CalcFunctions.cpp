// The UNO component behind QUORVEL.EAN8 and its siblings: Calc's values become cells, the
// cells go to the encoders (calc/CellText.h), and a refusal becomes the function's error value.
#include <uno/lbnames.h>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XTypeProvider.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/queryinterface.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <cppuhelper/weak.hxx>
#include <example/veltrin/quorvel/XCalcFunctions.hpp>
#include <rtl/ustring.hxx>

#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "calc/CellText.h"

namespace {

using rtl::OString;
using rtl::OUString;
namespace uno = com::sun::star::uno;
namespace lang = com::sun::star::lang;
using quorvel::SymbolKind;
using quorvel::calc::Cell;

constexpr char kImplementationName[] = "example.veltrin.quorvel.CalcFunctions";
// Calc lists the functions of every component that offers the add-in service.
constexpr char kAddInService[] = "com.sun.star.sheet.AddIn";

std::string Utf8(const OUString& text) {
    const OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return {utf8.getStr(), static_cast<std::size_t>(utf8.getLength())};
}

OUString FromUtf8(std::string_view text) {
    return {text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8};
}

// The value as a T, with UNO's conversions; nothing when it is not one.
template <class T>
std::optional<T> As(const uno::Any& value) {
    T extracted{};
    const bool extractable = value >>= extracted;
    return extractable ? std::optional<T>(std::move(extracted)) : std::nullopt;
}

// What Calc hands over: nothing for an argument left out, a double for a number cell (and for
// a blank one), a string for a text cell, and a table of those for a range.
Cell CellOf(const uno::Any& value) {
    if (!value.hasValue()) {
        return quorvel::calc::Blank{};
    }
    if (const auto text = As<OUString>(value)) {
        return Utf8(*text);
    }
    if (const auto number = As<double>(value)) {
        return *number;
    }
    if (const auto rows = As<uno::Sequence<uno::Sequence<uno::Any>>>(value);
        rows && rows->getLength() == 1 && (*rows)[0].getLength() == 1) {
        return CellOf((*rows)[0][0]);
    }
    throw lang::IllegalArgumentException(FromUtf8(quorvel::calc::messages::kRange), {}, 0);
}

// Written out rather than with cppu::WeakImplHelper, whose header not every SDK ships.
class CalcFunctions : public cppu::OWeakObject,
                      public example::veltrin::quorvel::XCalcFunctions,
                      public lang::XServiceInfo,
                      public lang::XTypeProvider {
public:
    uno::Any SAL_CALL queryInterface(const uno::Type& type) override {
        const uno::Any own = cppu::queryInterface(
            type, static_cast<example::veltrin::quorvel::XCalcFunctions*>(this),
            static_cast<lang::XServiceInfo*>(this), static_cast<lang::XTypeProvider*>(this));
        return own.hasValue() ? own : cppu::OWeakObject::queryInterface(type);
    }
    void SAL_CALL acquire() noexcept override { cppu::OWeakObject::acquire(); }
    void SAL_CALL release() noexcept override { cppu::OWeakObject::release(); }

    // Calc finds the functions by introspection, which asks for the types.
    uno::Sequence<uno::Type> SAL_CALL getTypes() override {
        const uno::Type types[] = {cppu::UnoType<example::veltrin::quorvel::XCalcFunctions>::get(),
                                   cppu::UnoType<lang::XServiceInfo>::get(),
                                   cppu::UnoType<lang::XTypeProvider>::get()};
        return {types, std::size(types)};
    }
    uno::Sequence<sal_Int8> SAL_CALL getImplementationId() override { return {}; }

    OUString SAL_CALL quorvelEan8(const uno::Any& number) override {
        return barString(SymbolKind::Ean8, number, {}, {});
    }
    OUString SAL_CALL quorvelEan13(const uno::Any& number, const uno::Any& addOn) override {
        return barString(SymbolKind::Ean13, number, addOn, {});
    }
    OUString SAL_CALL quorvelBookland(const uno::Any& isbn, const uno::Any& price) override {
        return barString(SymbolKind::Bookland, isbn, price, {});
    }
    OUString SAL_CALL quorvelIssn(const uno::Any& issn, const uno::Any& variant,
                                  const uno::Any& issue) override {
        return barString(SymbolKind::Issn, issn, variant, issue);
    }
    OUString SAL_CALL quorvelIsmn(const uno::Any& ismn) override {
        return barString(SymbolKind::Ismn, ismn, {}, {});
    }
    OUString SAL_CALL quorvelMessage(const uno::Any& kind, const uno::Any& number,
                                     const uno::Any& first, const uno::Any& second) override {
        try {
            return FromUtf8(quorvel::calc::MessageFor(CellOf(kind), CellOf(number), CellOf(first),
                                                      CellOf(second)));
        } catch (const lang::IllegalArgumentException& e) {
            return e.Message;
        }
    }

    OUString SAL_CALL getImplementationName() override {
        return OUString::createFromAscii(kImplementationName);
    }
    sal_Bool SAL_CALL supportsService(const OUString& name) override {
        return cppu::supportsService(this, name);
    }
    uno::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return services(); }

    static uno::Sequence<OUString> services() {
        const OUString names[] = {OUString::createFromAscii(kAddInService),
                                  OUString::createFromAscii(kImplementationName)};
        return {names, std::size(names)};
    }

private:
    // The BarString, or the encoder's message as the exception that gives the cell its error.
    static OUString barString(SymbolKind kind, const uno::Any& number, const uno::Any& first,
                              const uno::Any& second) {
        const quorvel::Encoding encoded =
            quorvel::calc::EncodeCell(kind, CellOf(number), CellOf(first), CellOf(second));
        if (!encoded.ok()) {
            throw lang::IllegalArgumentException(FromUtf8(encoded.message()), {}, 0);
        }
        return FromUtf8(encoded->barString);
    }
};

uno::Reference<uno::XInterface> SAL_CALL Create(const uno::Reference<uno::XComponentContext>&) {
    return static_cast<cppu::OWeakObject*>(new CalcFunctions);
}

OUString SAL_CALL ImplementationName() {
    return OUString::createFromAscii(kImplementationName);
}

uno::Sequence<OUString> SAL_CALL ServiceNames() {
    return CalcFunctions::services();
}

const cppu::ImplementationEntry kEntries[] = {
    {Create, ImplementationName, ServiceNames, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

}  // namespace

// The entry points' names are the ones LibreOffice's component loader looks up.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* name,
                                                                    void* serviceManager,
                                                                    void* registry) {
    return cppu::component_getFactoryHelper(name, serviceManager, registry, kEntries);
}

extern "C" SAL_DLLPUBLIC_EXPORT void SAL_CALL
component_getImplementationEnvironment(  // NOLINT(readability-identifier-naming)
    const char** environment, uno_Environment** /*unused*/) {
    *environment = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
