// The learning record in a record file of the machine (SQLite), for its
// readers: opened read-only (or, where it may, for writing, so that what a
// writer left halfway is taken back) and let go before a turn is handed on.
#pragma once

#include "LernstandSpeicher.h"

class TDateiSpeicher final : public TLernstandSpeicher
{
public:
    explicit TDateiSpeicher(std::string datei);

    const std::string &Ort() const override { return datei; }
    bool ZuegeLesen(const std::string &seit, const std::function<void(const TZugZeile &)> &je,
        std::string *fehler = nullptr) override;
    // What the last read left out, and why (German): turns that claim
    // another login than the file's owner's (see ::ZuegeLesen); empty when
    // nothing was left out.
    const std::string &Hinweis() const { return hinweis; }

private:
    std::string datei;
    std::string hinweis;
};
