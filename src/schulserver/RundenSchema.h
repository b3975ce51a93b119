// The server's part of Klassenbingo: a round of a class, its tasks (secret
// until the teacher calls them), each child's card, the children's answers
// and the bingos in the order the server confirmed them. Children and
// teachers reach the round through the server's own functions only; those
// check who is asking (class, own card, tasks called, bingo by the
// server's own line test) and tell the round's two channels (LISTEN/NOTIFY)
// what happened. Made with the rest of the schema.
#pragma once

#include <QStringList>

// The largest and smallest number of tasks and the seconds per task of a round.
inline constexpr int RundeMinAufgaben = 25;
inline constexpr int RundeMaxAufgaben = 100;
inline constexpr int RundeMinSekunden = 5;
inline constexpr int RundeMaxSekunden = 600;

// The statements that make or bring up to date the round's tables,
// functions, rights and rules (run in the schema's set-up transaction).
QStringList RundenBefehle();
