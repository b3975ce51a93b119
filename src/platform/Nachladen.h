// A shared library of the system, loaded when the program first needs it
// rather than at every start: printing and the school's server pull in many
// others (libcups brings Avahi, GnuTLS and Kerberos; libpq OpenSSL, LDAP and
// SASL), which most starts never use. Once loaded, it stays to the end.
#pragma once

class TNachladen
{
public:
    // `datei`: the library's name with its major version ("libcups.so.2").
    explicit TNachladen(const char *datei);
    TNachladen(const TNachladen &) = delete;
    TNachladen &operator=(const TNachladen &) = delete;

    // The library was loaded and had every function asked of it so far.
    bool Vollstaendig() const { return griff != nullptr && !fehlt; }

    // The library's function `name` as a pointer of type `F` (declared by
    // the library's own header: decltype(&cupsGetOption)); nullptr when the
    // library or the function is missing (then it is not Vollstaendig).
    template<typename F>
    F Funktion(const char *name) const
    {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    void *Symbol(const char *name) const;

    void *griff = nullptr;
    mutable bool fehlt = false;
};
