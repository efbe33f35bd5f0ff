#!/usr/bin/env bash
# Makes the stand-in servers' throwaway certificates into the given folder:
#   ca.pem          the authority that clients are told to trust
#   server.pem/.key 127.0.0.1's certificate, signed by it
#   other-ca.pem    an unrelated authority, which must not vouch for the server
# The files appear together or not at all.
set -euo pipefail
target="$1"
mkdir -p "$(dirname "$target")"
work="$(mktemp -d "$target.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
key_options=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${key_options[@]}" -days 3 -subj "/CN=Zymora stand-in CA" -keyout ca.key -out ca.pem 2>/dev/null
openssl req -x509 "${key_options[@]}" -days 3 -subj "/CN=Another CA" -keyout other-ca.key -out other-ca.pem 2>/dev/null
openssl req -new "${key_options[@]}" -subj "/CN=127.0.0.1" -keyout server.key -out server.csr 2>/dev/null
printf '%s\n' "subjectAltName=IP:127.0.0.1" "basicConstraints=CA:FALSE" \
  "keyUsage=digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3 \
  -extfile server.ext -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.srl ca.key other-ca.key
rm -rf "$target"
mv "$work" "$target"
trap - EXIT
