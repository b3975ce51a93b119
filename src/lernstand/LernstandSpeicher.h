// Where the learning record is kept, as its readers see it: a record file of
// the machine (SQLite) or a school's server (PostgreSQL). The child's window,
// the class window and the teacher's program read either through this
// interface and never learn which one it is.
#pragma once

#include "LernstandLesen.h"

#include <QDate>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TLernstandSpeicher
{
public:
    virtual ~TLernstandSpeicher() = default;

    // Where it is, as it was named: a file's path or a server's address.
    virtual const std::string &Ort() const = 0;

    // Hands every turn that may be read here from `seit` on (a time or date
    // text, compared as ISO text; empty: all) to `je`: a file's in the order
    // recorded; a server's ordered by owner and time, turns of the same
    // second in the order the server took them. Nothing is handed on before
    // all is read. False with a German reason in `fehler`.
    virtual bool ZuegeLesen(const std::string &seit,
        const std::function<void(const TZugZeile &)> &je, std::string *fehler = nullptr) = 0;

    // The turns from `seit` on added up per child and kind (the tasks by
    // outcome and the usual time; the chart's days stay empty): the children
    // in the order of their first turn (a server's by owner and name), their
    // kinds by code. This one counts what ZuegeLesen hands on; a server adds
    // up by itself. False with a German reason.
    virtual bool UebersichtLesen(
        const std::string &seit, std::vector<TKindStand> &staende, std::string *fehler = nullptr);
};
