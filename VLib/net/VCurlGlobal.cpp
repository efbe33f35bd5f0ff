/*
 * Pairs curl_global_cleanup with a successful curl_global_init, remembered in ok_.
 */
#include "VLib/net/VCurlGlobal.h"

#include <curl/curl.h>

VCurlGlobal::VCurlGlobal() : ok_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

VCurlGlobal::~VCurlGlobal() {
    if (ok_)
        curl_global_cleanup();
}
