#!/bin/bash
# Prepares a home folder for check runs and renders of the cloud-file and AI model screens:
# the AI model stores with sparse model files, and a cloud folder of the fixture provider with
# its states file (name it with SORVANA_CLOUD_FIXTURE=<home>/cloud-states.json).
#   tests/tools/cloud/shots/make-fixture-home.sh /tmp/fixture-home
set -euo pipefail
home=${1:?usage: make-fixture-home.sh <folder>}
mkdir -p "$home"
sparse() { mkdir -p "$(dirname "$1")"; truncate -s "$2" "$1"; }

sparse "$home/.ollama/models/blobs/sha256-6a0746a1ec1a" 4661224676
sparse "$home/.ollama/models/manifests/registry.ollama.ai/library/llama3/latest" 485
sparse "$home/.cache/lm-studio/models/TheBloke/Mistral-7B-Instruct-v0.2-GGUF/mistral-7b-instruct-v0.2.Q4_K_M.gguf" 4368439584
sparse "$home/.lmstudio/models/lmstudio-community/Qwen2.5-7B-Instruct-GGUF/Qwen2.5-7B-Instruct-Q4_K_M.gguf" 4683073888
sparse "$home/.cache/huggingface/hub/models--meta-llama--Llama-3.2-1B/blobs/4f1e2b" 2471645608
sparse "$home/.cache/huggingface/hub/datasets--openai--gsm8k/blobs/9ac3e1" 4962310
sparse "$home/.local/share/nomic.ai/GPT4All/orca-mini-3b-gguf2-q4_0.gguf" 1928446208

cloud="$home/Cloud"
sparse "$cloud/Documents/Annual Report 2025.pdf" 48200000
sparse "$cloud/Documents/Budget.xlsx" 12400000
sparse "$cloud/Photos/Holiday/IMG_4021.HEIC" 23800000
sparse "$cloud/Photos/Holiday/Beach.mov" 812000000
sparse "$cloud/Music/Live Set.wav" 356000000
sparse "$cloud/Archives/Backup 2024.tar.gz" 1240000000
sparse "$cloud/Archives/Installer.dmg" 640000000
sparse "$cloud/Projects/site/assets/video.mp4" 210000000
sparse "$cloud/Talks/Keynote.key" 96000000
sparse "$cloud/Drafts/Chapter 3.docx" 18000000
cat > "$home/cloud-states.json" <<JSON
{
  "provider": "Fixture Cloud",
  "root": "Cloud",
  "files": [
    {"path": "Documents/Annual Report 2025.pdf", "status": "current", "uploaded": true, "lastUsed": "2026-09-14T09:30:00Z"},
    {"path": "Documents/Budget.xlsx", "status": "current", "uploaded": true},
    {"path": "Photos/Holiday/IMG_4021.HEIC", "status": "downloaded", "uploaded": true, "lastUsed": "2026-06-02T18:00:00Z"},
    {"path": "Photos/Holiday/Beach.mov", "status": "current", "uploaded": true, "lastUsed": "2026-03-21T12:00:00Z"},
    {"path": "Music/Live Set.wav", "status": "current", "uploaded": true, "evict": "fail"},
    {"path": "Archives/Backup 2024.tar.gz", "status": "current", "uploaded": true},
    {"path": "Archives/Installer.dmg", "status": "current", "uploaded": true},
    {"path": "Projects/site/assets/video.mp4", "status": "current", "uploaded": true},
    {"path": "Talks/Keynote.key", "status": "current", "uploaded": true, "lastUsed": "2026-11-28T08:00:00Z"},
    {"path": "Drafts/Chapter 3.docx", "status": "current", "uploaded": false}
  ]
}
JSON
# A cloud folder that exists and cannot be listed (a file in its place), for the access notice.
: > "$home/blocked-root"
printf '{"provider": "Fixture Cloud", "root": "blocked-root", "files": []}\n' > "$home/cloud-blocked.json"
echo "$home"
