/*
 * Opens a library on construction and looks up its functions by name, remembering any failed
 * lookup.
 */
#include "Nachladen.h"

#include <dlfcn.h>

TNachladen::TNachladen(const char *datei)
    : griff(::dlopen(datei, RTLD_NOW | RTLD_LOCAL))
{
}

void *TNachladen::Symbol(const char *name) const
{
    void *funktion = griff != nullptr ? ::dlsym(griff, name) : nullptr;
    fehlt = fehlt || funktion == nullptr;
    return funktion;
}
