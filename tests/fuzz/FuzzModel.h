#pragma once

// The application's headless database for the fuzz targets that read what a
// server or a file brings into the model: the build's resources, the options
// store, every schema and every table's list, no document and no online
// service. Home and data folder are a folder of the process's own.
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/store/KOpts.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "tests/fuzz/FuzzSupport.h"

struct FuzzModel {
    FuzzModel() {
        StartTrappingAssertions();
        setenv("ZYMORA_RESOURCES_DIR", ZY_RESOURCES_DIR, 1);
        setenv("TZ", "UTC", 1);
        const wxString home = wxFileName::GetTempDir() + wxString::Format("/zy-fuzz-%d/", getpid());
        wxFileName::Mkdir(home + "data", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        setenv("HOME", home.utf8_str(), 1);
        setenv("ZYMORA_DATA_DIR", (home + "data/").utf8_str(), 1);
        // No service is configured: nothing a target does can leave the process.
        for (const char* variable : {"ZYMORA_CLOUD_URL", "ZYMORA_UPDATE_URL"})
            setenv(variable, "", 1);
        VClock::SetNowSource([] { return int64_t(1709596800); });
        resources.Load(ZY_RESOURCES_DIR "/");
        VSetResourceProvider(resources.TextProvider());
        // The library's own options store: the readers change options through it.
        VLib::Init("Zymora2");
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
    }
    KResource resources;
    KDb db;
};
