#pragma once

#include <string>
#include <vector>

#include "game/services/Word.h"
#include "game/services/imageData.h"
#include "game/services/textData.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The localization controller of a scene: sets the scene's fixed labels to the current language
// at scene start and answers keyed lookups for texts composed at run time. Callers reach it through
// Instance() and must expect it empty (see Awake).
class languageManager : public engine::Behaviour {
public:
    // How many words Get() reads back from the store.
    static constexpr int StoredWordCount = 37;

    static engine::Ref<languageManager> _instance;
    static engine::Ref<languageManager> Instance() { return _instance; }

    // Set by the command line (--lang): the code every scene start stores in place of the one the
    // device language gives. Empty: follow the device.
    static inline std::string forcedLanguage;

    std::string language;            ///< "Tr", "Eng", "Ru" or "Pt", as last read from "Language"
    std::vector<textData> textList;  ///< the scene's fixed labels
    std::vector<imageData> imageList; ///< carried with the scene, never applied
    std::vector<Word> wordList;      ///< the keyed dictionary

    // An older live controller is destroyed and this one does not register, so the scene has no
    // instance until a later controller is created; with none live, this one registers.
    void Awake() override;
    // "Language" follows the device at every scene start ("Tr" for Turkish, else "Eng", unless
    // forcedLanguage is set), then the labels are refreshed.
    void Start() override;

    // The first word keyed exactly `text`, in the language stored under "Language" (read afresh);
    // "" for a missing key or a language other than the four.
    std::string Translate(const std::string& text);
    // Every label whose widget still exists takes its text in the current language; with another
    // language the labels stay as they are.
    void refreshAllText();

    // Maintenance: the dictionary to "WordList"+i, one JSON word each, and back.
    void Write();
    void Get();
};
