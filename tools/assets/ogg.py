"""OGG/Vorbis files through the system's libsndfile (the library the game itself decodes with).

Long loops go out as OGG: a fraction of the WAV's size, which is what a phone downloads."""

import ctypes
import ctypes.util
import struct
import zlib

_SFM_READ = 0x10
_SFM_WRITE = 0x20
_SF_FORMAT_OGG_VORBIS = 0x200000 | 0x0060
_SFC_SET_VBR_ENCODING_QUALITY = 0x1300


class _Info(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


_lib = None


def _sndfile():
    global _lib
    if _lib is None:
        name = ctypes.util.find_library("sndfile") or "libsndfile.so.1"
        try:
            lib = ctypes.CDLL(name)
        except OSError as e:
            raise RuntimeError("OGG sounds need libsndfile (apt-get install libsndfile1): %s" % e) from e
        lib.sf_open.restype = ctypes.c_void_p
        lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(_Info)]
        lib.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        lib.sf_write_short.restype = ctypes.c_int64
        lib.sf_write_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
        lib.sf_readf_short.restype = ctypes.c_int64
        lib.sf_readf_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
        lib.sf_strerror.restype = ctypes.c_char_p
        lib.sf_strerror.argtypes = [ctypes.c_void_p]
        lib.sf_close.argtypes = [ctypes.c_void_p]
        _lib = lib
    return _lib


def _ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def _fixed_serial(data, serial):
    """The same file on every run: libsndfile picks the stream's serial number at random."""
    out = bytearray(data)
    at = 0
    while at < len(out):
        if out[at:at + 4] != b"OggS" or at + 27 > len(out):
            raise ValueError("not an Ogg page at byte %d" % at)
        count = out[at + 26]
        length = 27 + count + sum(out[at + 27:at + 27 + count])
        struct.pack_into("<I", out, at + 14, serial)
        struct.pack_into("<I", out, at + 22, 0)
        struct.pack_into("<I", out, at + 22, _ogg_crc(out[at:at + length]))
        at += length
    return bytes(out)


def write_ogg(path, pcm16, rate, quality=0.3):
    """Mono 16-bit samples (little-endian bytes) as OGG/Vorbis at a VBR quality from 0 to 1."""
    lib = _sndfile()
    info = _Info(0, rate, 1, _SF_FORMAT_OGG_VORBIS, 0, 0)
    f = lib.sf_open(path.encode(), _SFM_WRITE, ctypes.byref(info))
    if not f:
        raise RuntimeError("%s: cannot be written (%s)" % (path, lib.sf_strerror(None).decode()))
    q = ctypes.c_double(quality)
    lib.sf_command(f, _SFC_SET_VBR_ENCODING_QUALITY, ctypes.byref(q), ctypes.sizeof(q))
    count = len(pcm16) // 2
    buf = ctypes.create_string_buffer(bytes(pcm16), len(pcm16))
    written = lib.sf_write_short(f, buf, count)
    lib.sf_close(f)
    if written != count:
        raise RuntimeError("%s: only %d of %d samples written" % (path, written, count))
    with open(path, "rb") as fh:
        data = fh.read()
    with open(path, "wb") as fh:
        fh.write(_fixed_serial(data, zlib.crc32(path.rsplit("/", 1)[-1].encode())))


def read_sound(path):
    """(rate, channels, interleaved 16-bit samples) of any file libsndfile reads."""
    lib = _sndfile()
    info = _Info()
    f = lib.sf_open(path.encode(), _SFM_READ, ctypes.byref(info))
    if not f:
        raise ValueError(lib.sf_strerror(None).decode())
    try:
        samples = []
        chunk = (ctypes.c_short * (4096 * info.channels))()
        while True:
            got = lib.sf_readf_short(f, chunk, 4096)
            if got <= 0:
                break
            samples.extend(chunk[:got * info.channels])
    finally:
        lib.sf_close(f)
    return info.samplerate, info.channels, samples
