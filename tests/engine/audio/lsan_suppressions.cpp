// libsndfile 1.2.0 leaks its Vorbis state when it refuses a damaged Ogg file. The clip-loading
// tests feed it one on purpose; the leak is the library's, so the sanitizer build ignores it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}
