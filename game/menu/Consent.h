#pragma once

#include <string>
#include <vector>

// The consent record sent to the consent service when the player accepts or refuses the licence
// and privacy terms. JSON in field order:
// {"preferences":{"consent":true},"subject":{"id":ID,"verified":false},
//  "legal_notices":[{"identifier":"privacy_policy"},{"identifier":"consent"}]}
struct Consent {
    struct Preference {
        bool consent = false;  ///< true = accepted
        template <class V>
        void Fields(V& v) { v("consent", consent); }
    };
    struct Subject {
        std::string id;         ///< the device's identifier
        bool verified = false;  ///< never verified by the game
        template <class V>
        void Fields(V& v) { v("id", id); v("verified", verified); }
    };
    struct LegalNotice {
        std::string identifier;  ///< "privacy_policy" or "consent"
        template <class V>
        void Fields(V& v) { v("identifier", identifier); }
    };

    Preference preferences;
    Subject subject;
    std::vector<LegalNotice> legal_notices = std::vector<LegalNotice>(2);

    template <class V>
    void Fields(V& v)
    {
        v("preferences", preferences);
        v("subject", subject);
        v("legal_notices", legal_notices);
    }
};
