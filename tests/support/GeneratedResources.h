#pragma once

#include "VLib/core/resources/KResource.h"

// The application's resources as the program loads them: the build's
// generated Res.xml read through KResource from the resources folder, serving
// the data layer's texts while this object lives (the provider installed
// before is restored afterwards). Record tables defined in tests get their
// real names this way.
class GeneratedResources {
public:
    GeneratedResources();
    ~GeneratedResources();
    GeneratedResources(const GeneratedResources&) = delete;
    GeneratedResources& operator=(const GeneratedResources&) = delete;

    KResource& Get() { return resources_; }

private:
    KResource resources_;
    VResourceProvider previous_;
};
