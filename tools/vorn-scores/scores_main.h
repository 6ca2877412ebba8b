// vorn-scores: the online score table of the game.
//
//   vorn-scores [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...] [--key KEY |
//               --key-file FILE] [--game-data DIR] [--rate N] [--threads N]
//               [--tls-cert FILE --tls-key FILE]
//   vorn-scores submit --server URL --data DIR --name NAME [--email E] [--czech]
#pragma once

namespace vorn {

int ScoresMain(int argc, char** argv);

}  // namespace vorn
