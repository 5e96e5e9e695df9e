#include "SmallGame.h"

namespace pzl::test {

GameFiles smallGame() {
    return {
        {"GAME.CFG", crlf({"TIRZO of TESTING", "Sysop", "4", "45", "60", "3", "2", "2", "2", "Y", "/srv/tirzo", "1"})},
        {"TIRZO.DAT", crlf({"GRAND CANYON,Place               ", "HOT AIR BALLOON,Thing", "SOLAR ECLIPSE,Event"})},
        {"BONUS.DAT", crlf({"CURIOSITY KILLED THE CAT,Phrase", "EARLY BIRD,Phrase"})},
        // One entry more than the set size: only the first two are archived.
        {"TIRZO.QUE", crlf({"OLD ONE,Thing", "OLD TWO,Place", "OLD THREE,Thing"})},
        {"BONUS.QUE", crlf({"OLD BONUS,Phrase"})},
        {"TIRZOQUE.OLD", crlf({"PLAYED BEFORE,Thing"})},
        {"TIRZO.USR", crlf({"ANN,12/01/24,3", "BOB,12/02/24,1"})},
        // ANN and CY solved the whole set: two completions, the quota.
        {"TIRZO.SCO", crlf({"ANN, 30 ,YY,N", "BOB, 20 ,YN,N", "CY, 10 ,YY,N"})},
        {"TIRZO.HOF", crlf({"BOB                           ,1,0,0,0,0,10"})},
        {"TIRZO.SAV", crlf({"ANN, 3 , 1 ,X,Y, 0 ,Z, 2 "})},
    };
}

GameFiles smallGameRotated() {
    GameFiles files = smallGame();
    const std::string placeholderScore = std::string(30, '.') + ", 0 ,NN,N";
    files["TIRZO.QUE"] = crlf({"GRAND CANYON,Place               ", "HOT AIR BALLOON,Thing"});
    files["TIRZO.DAT"] = crlf({"SOLAR ECLIPSE,Event"});
    files["TIRZOQUE.OLD"] = crlf({"PLAYED BEFORE,Thing", "OLD ONE,Thing", "OLD TWO,Place"});
    files["BONUS.QUE"] = crlf({"CURIOSITY KILLED THE CAT,Phrase"});
    files["BONUS.DAT"] = crlf({"EARLY BIRD,Phrase"});
    files["BONUSQUE.OLD"] = crlf({"OLD BONUS,Phrase"});
    files["TIRZO.USR"] = crlf({"NONE,00/00/00,0"});
    files["TIRZO.SCO"] = crlf({placeholderScore, placeholderScore, placeholderScore});
    // ANN first (new), BOB second (his counters and points rewritten), CY third (new).
    files["TIRZO.HOF"] =
        crlf({"BOB                           ,1, 1,0,0,0, 14", "ANN                           ,1,0,0,0,0, 10",
              "CY                            ,0,0,1,0,0, 3"});
    files["TIRZO.SAV"] = crlf({"NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 "});
    return files;
}

GameFiles smallGameInitialised() {
    // The same new period as a rotation's, but nothing archived and no one credited.
    GameFiles files = smallGameRotated();
    files["TIRZOQUE.OLD"] = smallGame()["TIRZOQUE.OLD"];
    files.erase("BONUSQUE.OLD");
    files["TIRZO.HOF"] = "";
    std::string categories;
    for (const char* name : {"Occupation", "Event", "Place", "People", "Person", "Thing", "Phrase"})
        categories += (name + std::string(20, ' ')).substr(0, 20);
    files["TIRZO.CAT"] = categories + std::string(23 * 20, '.');
    return files;
}

void writeFiles(const TempGameDir& game, const GameFiles& files) {
    for (const auto& [name, bytes] : files) game.write(name, bytes);
}

GameFiles withSessionFiles(GameFiles files, bool controlFile) {
    if (controlFile) files["PZLCNTL.DAT"] = kControlFile;
    return files;
}

}  // namespace pzl::test
