/*
 * Names an object's class by demangling its dynamic type, and carries out TPersistent's two-way
 * copy: Assign hands the work to the source's AssignTo, whose default raises the assignment error
 * naming both classes.
 */
#include "platform/core/Object.h"

#include "platform/core/Exception.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

QString TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails, the raw mangled name is shown instead.
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

void TPersistent::Assign(TPersistent* Source) {
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    const QString sourceName = Source ? Source->ClassName() : QString("nil");
    throw Exception(Format("Cannot assign a %s to a %s", sourceName, ClassName()));
}
